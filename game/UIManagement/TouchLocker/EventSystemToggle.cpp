/*
 * Switches the event system that the UI root factory currently holds, asking for it anew on each
 * call. The lock does not nest: one Unlock undoes several Lock calls.
 */
#include "game/UIManagement/TouchLocker/EventSystemToggle.h"

#include "engine/ui/EventSystem.h"
#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"

namespace UIManagement::TouchLocker {

void EventSystemToggle::Lock() {
    if (const auto eventSystem = _uiRootFactory->EventSystem()) {
        eventSystem->SetEnabled(false);
    }
}

void EventSystemToggle::Unlock() {
    if (const auto eventSystem = _uiRootFactory->EventSystem()) {
        eventSystem->SetEnabled(true);
    }
}

bool EventSystemToggle::IsLocked() const {
    const auto eventSystem = _uiRootFactory->EventSystem();
    return eventSystem && !eventSystem->Enabled();
}

} // namespace UIManagement::TouchLocker
