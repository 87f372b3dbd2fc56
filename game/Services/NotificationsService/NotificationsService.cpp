/*
 * Builds the full set of notifications and passes it to the push library once, when the service is
 * initialized.
 */
#include "game/Services/NotificationsService/NotificationsService.h"

#include "game/Services/NotificationsService/DailyNotification.h"
#include "game/Services/NotificationsService/DailyRewardNotification.h"
#include "game/Services/NotificationsService/ReminderNotification.h"
#include "game/VelnorPushNotifications/PushNotificationsInitializer.h"

namespace Services::NotificationsService {

VelnorPushNotifications::NotificationList NotificationsService::AllNotifications() {
    // The first argument is the notification's id and must stay unique in the list. The reminders
    // for 2 and 3 days share the short text, while the one for 14 days gets the longer text.
    return {std::make_shared<DailyNotification>(1), std::make_shared<ReminderNotification>(2, 2.0F),
            std::make_shared<ReminderNotification>(3, 3.0F), std::make_shared<ReminderNotification>(4, 14.0F),
            std::make_shared<DailyRewardNotification>(5)};
}

void NotificationsService::Initialization() {
    VelnorPushNotifications::PushNotificationsInitializer::Initialize(AllNotifications());
}

} // namespace Services::NotificationsService
