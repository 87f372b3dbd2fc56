#pragma once

#include "engine/services/notifications/DesktopNotificationServices.h"
#include "engine/services/notifications/NotificationScheduleFile.h"
#include "game/VelnorPushNotifications/NotificationsScheduler.h"

#include <filesystem>

namespace VelnorPushNotifications {

// The desktop's notification system. The schedule is kept in the data folder. While the game runs in the
// background it shows what falls due itself (the desktop display); when the game quits, what is pending goes
// to the user timers, which the next start cancels. Where either service is missing the game says so once in
// the log and goes on without it.
class DesktopNotificationsScheduler final : public NotificationsScheduler {
public:
    DesktopNotificationsScheduler(NotificationList allNotifications, std::filesystem::path dataFolder,
                                  Engine::Notifications::DesktopNotificationServices services);

    ~DesktopNotificationsScheduler() override { Flush(); }

    // Reads what an earlier run left, so that its timers can be stopped.
    void Initialize() override;
    void ScheduleNotification(const NotificationInfo& info) override;
    void CancelNotification(const NotificationInfo& info) override;
    // Stops the timers of an earlier run and empties the schedule, then cancels each notification.
    void CancelAll() override;
    void Update() override;
    void HandOver() override;

    [[nodiscard]] const Engine::Notifications::NotificationSchedule& Schedule() const { return _schedule; }

private:
    // Changes are written once per frame (and before a hand-over), not once per notification.
    void Save() { _unsaved = true; }
    void Flush();
    void ShowWhatIsDue();
    void DisplayUnavailable(const std::string& reason);
    void TimersUnavailable(const std::string& reason);

    Engine::Notifications::NotificationScheduleFile _file;
    Engine::Notifications::DesktopNotificationServices _services;
    Engine::Notifications::NotificationSchedule _schedule;
    bool _unsaved = false;
};

} // namespace VelnorPushNotifications
