#pragma once

#include "engine/services/notifications/DesktopNotificationServices.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <tl/expected.hpp>

namespace Engine::Notifications {

// What the game's notification process did when a user timer started it.
enum class StoredNotificationOutcome {
    Shown,
    // The schedule no longer holds it (the game has run since, or the folder is gone): its timer is stopped.
    Withdrawn,
};

// Shows notification `id` from the schedule in `dataFolder`, when it is still one that was handed to the
// user timers; otherwise stops the timer that started this process. An error says why nothing was shown.
[[nodiscard]] tl::expected<StoredNotificationOutcome, std::string>
ShowStoredNotification(std::int32_t id, const std::filesystem::path& dataFolder,
                       const DesktopNotificationServices& services);

} // namespace Engine::Notifications
