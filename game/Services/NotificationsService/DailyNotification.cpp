/*
 * Draws the daily push text at random from numbered localization keys.
 */
#include "game/Services/NotificationsService/DailyNotification.h"

#include "engine/core/Random.h"
#include "game/Localization/StringExtension.h"

namespace Services::NotificationsService {

std::string DailyNotification::Body() const {
    // The upper bound is exclusive, so the key ends in 1, 2 or 3.
    return Localization::StringExtension::Translate("dailyNotif_" +
                                                    std::to_string(Engine::Random::Range(1, 4)));
}

} // namespace Services::NotificationsService
