/*
 * Applies scheduling and cancelling to the whole list, leaving the work for each notification to
 * the platform's class.
 */
#include "game/VelnorPushNotifications/NotificationsScheduler.h"

#include "engine/core/Log.h"

namespace VelnorPushNotifications {

void NotificationsScheduler::CancelAll() {
    Engine::Debug::Log("CancelAll Notifications ");
    for (const auto& notification : _allNotifications) {
        CancelNotification(*notification);
    }
}

void NotificationsScheduler::ScheduleAll() {
    for (const auto& notification : _allNotifications) {
        CheckNotificationIsActiveAndSchedule(*notification);
    }
}

void NotificationsScheduler::CheckNotificationIsActiveAndSchedule(const NotificationInfo& info) {
    // Asked anew on each pass, so a notification may be left out once and scheduled the next time.
    if (!info.MustBeSent()) {
        return;
    }
    ScheduleNotification(info);
    // Logged whatever the platform did with the call; the desktop one skips times already reached.
    Engine::Debug::Log("Schedule Notification " + info.Body() + " " + info.GetNextPushTime().ToString());
}

} // namespace VelnorPushNotifications
