#pragma once

#include "engine/services/notifications/INotificationDisplay.h"
#include "engine/services/notifications/IUserTimers.h"

#include <memory>

namespace Engine::Notifications {

// What the desktop offers for notifications in this run: a display for now and timers for after the game
// has quit. Either may be missing (a headless run has neither; a desktop without a user service manager
// has no timers).
struct DesktopNotificationServices {
    std::shared_ptr<INotificationDisplay> display;
    std::shared_ptr<IUserTimers> timers;

    // The process-wide choice; empty until the launcher (or a test) sets it.
    [[nodiscard]] static DesktopNotificationServices Current();
    static void SetCurrent(DesktopNotificationServices services);
    // The real ones: libnotify and the user service manager, the timers starting `executable`.
#ifndef __EMSCRIPTEN__
    [[nodiscard]] static DesktopNotificationServices ForDesktop(const std::filesystem::path& executable);
#endif
};

} // namespace Engine::Notifications
