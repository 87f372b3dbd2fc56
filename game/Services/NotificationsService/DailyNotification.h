/*
 * Describes the daily push to the notification library: a repeating entry whose first time is
 * computed from the current date and whose text is drawn when Body is read.
 */
#pragma once

#include "game/Services/NotificationsService/NextPushTime.h"
#include "game/Services/NotificationsService/NotificationsService.h"
#include "game/VelnorPushNotifications/NotificationInfo.h"

namespace Services::NotificationsService {

// Every day at 10:00, with one of three texts drawn anew at every read.
class DailyNotification final : public VelnorPushNotifications::NotificationInfo {
public:
    explicit DailyNotification(std::int32_t id) : _id(id) {}

    [[nodiscard]] std::int32_t ID() const override { return _id; }
    [[nodiscard]] std::string Title() const override { return NotificationsService::Title; }
    [[nodiscard]] std::string Body() const override;
    [[nodiscard]] bool Repeats() const override { return true; }
    // Matches the daily rhythm that Repeats announces: 24 hours, 0 minutes, 0 seconds.
    [[nodiscard]] Engine::TimeSpan RepeatIntervalAndroidOnly() const override {
        return Engine::TimeSpan(24, 0, 0);
    }
    [[nodiscard]] bool MustBeSent() const override { return true; }
    // One day and ten hours after today's midnight, so the first push comes tomorrow even when it
    // is not yet 10:00 today.
    [[nodiscard]] Engine::DateTime GetNextPushTime() const override { return DaysFromTodayAt(1, 10); }

private:
    std::int32_t _id;
};

} // namespace Services::NotificationsService
