#pragma once

#include "engine/services/notifications/IUserTimers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Notifications {

// User timers of the service manager, made with `systemd-run --user` and stopped with
// `systemctl --user stop`. Both run with fixed argument lists: the timer's command is the game itself with
// "--notify ID --data-dir DIR", so no text of a notification ever reaches a command line.
class SystemdUserTimers final : public IUserTimers {
public:
    // `executable`: the absolute path of the game, which the timers start.
    explicit SystemdUserTimers(std::filesystem::path executable);

    [[nodiscard]] tl::expected<void, std::string> Schedule(const ScheduledNotification& notification,
                                                           const std::filesystem::path& dataFolder) override;
    [[nodiscard]] tl::expected<void, std::string> Cancel(std::span<const std::int32_t> ids,
                                                         const std::filesystem::path& dataFolder) override;

    // "korvane-notify-<folder hash>-<id>": one name per data folder and notification, so that two installs
    // (or test folders) never stop each other's timers.
    [[nodiscard]] static std::string UnitName(std::int32_t id, const std::filesystem::path& dataFolder);
    // The arguments of the systemd-run call for a notification ("systemd-run" first).
    [[nodiscard]] std::vector<std::string> ScheduleArguments(const ScheduledNotification& notification,
                                                             const std::filesystem::path& dataFolder) const;

private:
    std::filesystem::path _executable;
};

} // namespace Engine::Notifications
