#pragma once

#include "engine/services/notifications/ScheduledNotification.h"

#include <filesystem>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Engine::Notifications {

// The schedule kept in the data folder: the notifications that wait to be shown, and whether they were
// handed to the desktop's user timers when the game quit (so that the next start cancels those timers and
// the timer's own process finds its text here, never on a command line).
struct NotificationSchedule {
    std::vector<ScheduledNotification> pending;
    bool handedToTimers = false;

    [[nodiscard]] const ScheduledNotification* Find(std::int32_t id) const;
};

class NotificationScheduleFile {
public:
    static constexpr const char* FileName = "Notifications.json";

    explicit NotificationScheduleFile(std::filesystem::path dataFolder);

    // A missing file is an empty schedule; a damaged one is an error that says why.
    [[nodiscard]] tl::expected<NotificationSchedule, std::string> Read() const;
    [[nodiscard]] tl::expected<void, std::string> Write(const NotificationSchedule& schedule) const;

    [[nodiscard]] const std::filesystem::path& DataFolder() const { return _dataFolder; }
    [[nodiscard]] std::filesystem::path Path() const { return _dataFolder / FileName; }

private:
    std::filesystem::path _dataFolder;
};

} // namespace Engine::Notifications
