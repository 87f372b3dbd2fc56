#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <string>

namespace Engine::Notifications {

// One notification waiting to be shown: what it says and when (local time). A zero interval means it is
// shown once; otherwise again every interval after that.
struct ScheduledNotification {
    std::int32_t id = 0;
    std::string title;
    std::string body;
    DateTime fireTime;
    TimeSpan repeatInterval;

    [[nodiscard]] bool Repeats() const { return repeatInterval > TimeSpan::Zero(); }
    bool operator==(const ScheduledNotification&) const = default;
};

} // namespace Engine::Notifications
