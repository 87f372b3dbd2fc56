#pragma once

#include "game/Services/NotificationsService/NextPushTime.h"
#include "game/Services/NotificationsService/NotificationsService.h"
#include "game/VelnorPushNotifications/NotificationInfo.h"

namespace Services::NotificationsService {

// Once, `days` after the day the game was left, at 10:00. Its text is fixed when it is made: the short
// reminder up to three days, the longer one after.
class ReminderNotification final : public VelnorPushNotifications::NotificationInfo {
public:
    ReminderNotification(std::int32_t id, float days);

    [[nodiscard]] std::int32_t ID() const override { return _id; }
    [[nodiscard]] std::string Title() const override { return NotificationsService::Title; }
    [[nodiscard]] std::string Body() const override { return _text; }
    [[nodiscard]] bool Repeats() const override { return false; }
    [[nodiscard]] Engine::TimeSpan RepeatIntervalAndroidOnly() const override {
        return Engine::TimeSpan::FromDays(_days);
    }
    [[nodiscard]] bool MustBeSent() const override { return true; }
    [[nodiscard]] Engine::DateTime GetNextPushTime() const override { return DaysFromTodayAt(_days, 10); }

private:
    std::int32_t _id;
    float _days;
    std::string _text;
};

} // namespace Services::NotificationsService
