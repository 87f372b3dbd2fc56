#pragma once

#include "engine/core/DateTime.h"

namespace Services::NotificationsService {

// Today's date at midnight, plus `days`, plus `hours`, on the local wall clock: "tomorrow 10:00" stays 10:00
// on a day that daylight saving shortens or lengthens.
[[nodiscard]] inline Engine::DateTime DaysFromTodayAt(double days, double hours) {
    return Engine::DateTime::Today().AddDays(days).AddHours(hours);
}

} // namespace Services::NotificationsService
