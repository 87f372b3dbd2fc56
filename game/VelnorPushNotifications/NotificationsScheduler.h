#pragma once

#include "game/VelnorPushNotifications/NotificationInfo.h"

#include <memory>
#include <vector>

namespace VelnorPushNotifications {

using NotificationList = std::vector<std::shared_ptr<NotificationInfo>>;

// Puts the game's notifications on a platform's notification system and takes them off again.
class NotificationsScheduler {
public:
    explicit NotificationsScheduler(NotificationList allNotifications)
        : _allNotifications(std::move(allNotifications)) {}
    NotificationsScheduler(const NotificationsScheduler&) = delete;
    NotificationsScheduler& operator=(const NotificationsScheduler&) = delete;
    virtual ~NotificationsScheduler() = default;

    virtual void Initialize() {}
    virtual void ScheduleNotification(const NotificationInfo& info) = 0;
    virtual void CancelNotification(const NotificationInfo& info) = 0;
    virtual void CancelAll();
    void ScheduleAll();
    void CheckNotificationIsActiveAndSchedule(const NotificationInfo& info);

    // Called every frame: a platform without a notification system of its own shows what is due here.
    virtual void Update() {}
    // The game is quitting after ScheduleAll: what is pending must now outlive the process.
    virtual void HandOver() {}

protected:
    NotificationList _allNotifications;
};

} // namespace VelnorPushNotifications
