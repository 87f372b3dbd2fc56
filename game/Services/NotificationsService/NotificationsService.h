#pragma once

#include "game/Services/NotificationsService/INotificationsService.h"
#include "game/VelnorPushNotifications/NotificationsScheduler.h"

namespace Services::NotificationsService {

class NotificationsService final : public INotificationsService {
public:
    static constexpr const char* Title = "Korvane";

    void Initialization() override;

    // The five notifications, in the order they are scheduled.
    [[nodiscard]] static VelnorPushNotifications::NotificationList AllNotifications();
};

} // namespace Services::NotificationsService
