/*
 * Holds one process-wide pair of notification services and builds the real pair for a desktop run,
 * which takes effect only once passed to SetCurrent.
 */
#include "engine/services/notifications/DesktopNotificationServices.h"

#ifndef __EMSCRIPTEN__
#include "engine/services/notifications/LibnotifyDisplay.h"
#include "engine/services/notifications/SystemdUserTimers.h"
#endif

namespace Engine::Notifications {

namespace {

DesktopNotificationServices& Chosen() {
    static DesktopNotificationServices services;
    return services;
}

} // namespace

DesktopNotificationServices DesktopNotificationServices::Current() {
    // Returns a copy, so the caller's shared pointers keep both services alive after a later
    // SetCurrent.
    return Chosen();
}

void DesktopNotificationServices::SetCurrent(DesktopNotificationServices services) {
    Chosen() = std::move(services);
}

#ifndef __EMSCRIPTEN__
DesktopNotificationServices DesktopNotificationServices::ForDesktop(const std::filesystem::path& executable) {
    return {std::make_shared<LibnotifyDisplay>("Korvane"), std::make_shared<SystemdUserTimers>(executable)};
}
#endif

} // namespace Engine::Notifications
