/*
 * Chooses and translates a reminder's text once, at construction.
 */
#include "game/Services/NotificationsService/ReminderNotification.h"

#include "game/Localization/StringExtension.h"

namespace Services::NotificationsService {

// The bound is inclusive: 3 days still gives reminderNotif_1, 14 gives reminderNotif_2.
ReminderNotification::ReminderNotification(std::int32_t id, float days)
    : _id(id), _days(days),
      _text(Localization::StringExtension::Translate(days <= 3.0F ? "reminderNotif_1" : "reminderNotif_2")) {}

} // namespace Services::NotificationsService
