/*
 * Looks up the daily reward text by its fixed key at each read instead of storing it.
 */
#include "game/Services/NotificationsService/DailyRewardNotification.h"

#include "game/Localization/StringExtension.h"

namespace Services::NotificationsService {

std::string DailyRewardNotification::Body() const {
    return Localization::StringExtension::Translate("dailyRewardNotif");
}

} // namespace Services::NotificationsService
