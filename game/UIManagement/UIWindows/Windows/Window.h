#pragma once

#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"

#include <functional>

namespace UIManagement::UIWindows::Windows {

// A window opened without a payload.
class Window : public BaseWindow {
public:
    using PayloadType = void;

    // OnOpening, the opening animation, then OnOpened and onComplete (may be empty).
    void Open(std::function<void()> onComplete);

protected:
    virtual void OnOpening() {}
    virtual void OnOpened() {}
};

} // namespace UIManagement::UIWindows::Windows
