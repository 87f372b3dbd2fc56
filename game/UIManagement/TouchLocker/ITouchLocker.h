#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace UIManagement::TouchLocker {

// Switches all UI input of the current scene off and on, so that nothing can be pressed while windows move.
// Not a thread lock: everything runs on the main thread.
class ITouchLocker : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "UIManagement.TouchLocker.ITouchLocker";

    // No UI element receives pointer or button input until Unlock.
    virtual void Lock() = 0;
    // UI input works again.
    virtual void Unlock() = 0;
    // Whether UI input is switched off right now.
    [[nodiscard]] virtual bool IsLocked() const = 0;
};

} // namespace UIManagement::TouchLocker
