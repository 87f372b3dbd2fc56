#pragma once

#include "game/Services/ServicePtr.h"
#include "game/UIManagement/TouchLocker/ITouchLocker.h"

namespace UIManagement::UIWindows::Factory {
class IUIRootFactory;
}

namespace UIManagement::TouchLocker {

// The touch locker as the switch of the current scene's UI event system: it keeps no state of its own, so a
// scene change brings a fresh, unlocked event system.
class EventSystemToggle final : public ITouchLocker {
public:
    explicit EventSystemToggle(Services::ServicePtr<UIWindows::Factory::IUIRootFactory> uiRootFactory)
        : _uiRootFactory(uiRootFactory) {}

    void Initialization() override {}
    void Lock() override;
    void Unlock() override;
    // A scene without an event system has no input to lock.
    [[nodiscard]] bool IsLocked() const override;

private:
    Services::ServicePtr<UIWindows::Factory::IUIRootFactory> _uiRootFactory;
};

} // namespace UIManagement::TouchLocker
