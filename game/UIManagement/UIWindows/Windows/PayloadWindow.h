#pragma once

#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"

#include <functional>
#include <utility>

namespace UIManagement::UIWindows::Windows {

// A window opened with one payload value. The base keeps no copy; a subclass keeps what it needs in
// OnOpening.
template <class P>
class PayloadWindow : public BaseWindow {
public:
    using PayloadType = P;

    // OnOpening(payload), the opening animation, then OnOpened(payload) and onComplete (may be empty).
    void Open(P payload, std::function<void()> onComplete) {
        OnOpening(payload);
        // The opening tweens die with the window, so the completion runs only while it exists.
        PlayOpening([this, payload = std::move(payload), onComplete = std::move(onComplete)] {
            OnOpened(payload);
            if (onComplete) {
                onComplete();
            }
        });
    }

protected:
    virtual void OnOpening(P /*payload*/) {}
    virtual void OnOpened(P /*payload*/) {}
};

} // namespace UIManagement::UIWindows::Windows
