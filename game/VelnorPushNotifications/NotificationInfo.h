#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <string>

namespace VelnorPushNotifications {

// One notification the game may schedule: what it says and when it is next due.
class NotificationInfo {
public:
    NotificationInfo() = default;
    NotificationInfo(const NotificationInfo&) = delete;
    NotificationInfo& operator=(const NotificationInfo&) = delete;
    virtual ~NotificationInfo() = default;

    // Unique among the game's notifications.
    [[nodiscard]] virtual std::int32_t ID() const = 0;
    [[nodiscard]] virtual std::string Title() const = 0;
    [[nodiscard]] virtual std::string Body() const = 0;
    [[nodiscard]] virtual bool Repeats() const = 0;
    [[nodiscard]] virtual Engine::TimeSpan RepeatIntervalAndroidOnly() const = 0;
    [[nodiscard]] virtual bool MustBeSent() const = 0;
    // Local time.
    [[nodiscard]] virtual Engine::DateTime GetNextPushTime() const = 0;
};

} // namespace VelnorPushNotifications
