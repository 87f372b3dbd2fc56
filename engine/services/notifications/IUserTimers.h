#pragma once

#include "engine/services/notifications/ScheduledNotification.h"

#include <filesystem>
#include <span>
#include <string>
#include <tl/expected.hpp>

namespace Engine::Notifications {

// The desktop's timers that outlive the game: each starts the game's own notification process at a
// notification's time, which reads the text from the schedule in `dataFolder`.
class IUserTimers {
public:
    virtual ~IUserTimers() = default;
    [[nodiscard]] virtual tl::expected<void, std::string>
    Schedule(const ScheduledNotification& notification, const std::filesystem::path& dataFolder) = 0;
    [[nodiscard]] virtual tl::expected<void, std::string> Cancel(std::span<const std::int32_t> ids,
                                                                 const std::filesystem::path& dataFolder) = 0;
};

} // namespace Engine::Notifications
