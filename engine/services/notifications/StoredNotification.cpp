/*
 * Looks a notification up in the stored schedule and either shows it or stops the timer that still
 * points to it. A schedule that cannot be read ends the call first, with neither done.
 */
#include "engine/services/notifications/StoredNotification.h"

#include "engine/services/notifications/NotificationScheduleFile.h"

namespace Engine::Notifications {

tl::expected<StoredNotificationOutcome, std::string>
ShowStoredNotification(std::int32_t id, const std::filesystem::path& dataFolder,
                       const DesktopNotificationServices& services) {
    const auto schedule = NotificationScheduleFile(dataFolder).Read();
    if (!schedule) {
        return tl::make_unexpected(schedule.error());
    }
    // An entry whose schedule is not marked as handed to the timers counts as absent, even if its
    // id is there.
    const ScheduledNotification* notification = schedule->handedToTimers ? schedule->Find(id) : nullptr;
    if (!notification) {
        // Without a timer service there is nothing to stop, and the outcome is still Withdrawn.
        if (services.timers) {
            const std::int32_t ids[] = {id};
            if (const auto stopped = services.timers->Cancel(ids, dataFolder); !stopped) {
                return tl::make_unexpected(stopped.error());
            }
        }
        return StoredNotificationOutcome::Withdrawn;
    }
    if (!services.display) {
        return tl::make_unexpected(std::string("there is no notification display"));
    }
    if (const auto shown = services.display->Show(*notification); !shown) {
        return tl::make_unexpected(shown.error());
    }
    return StoredNotificationOutcome::Shown;
}

} // namespace Engine::Notifications
