#pragma once

#include "engine/services/notifications/DesktopNotificationServices.h"

#include <memory>
#include <vector>

namespace TestSupport {

// A desktop display that keeps what it was asked to show and to close; it can be told to fail.
class RecordingDisplay final : public Engine::Notifications::INotificationDisplay {
public:
    tl::expected<void, std::string> Show(const Engine::Notifications::ScheduledNotification& n) override {
        if (failing) {
            ++failedCalls;
            return tl::make_unexpected(std::string("no notification service"));
        }
        shown.push_back(n);
        return {};
    }
    void Close(std::int32_t id) override { closed.push_back(id); }

    bool failing = false;
    int failedCalls = 0;
    std::vector<Engine::Notifications::ScheduledNotification> shown;
    std::vector<std::int32_t> closed;
};

// User timers that keep what was handed to them and what was stopped; they can be told to fail.
class RecordingTimers final : public Engine::Notifications::IUserTimers {
public:
    tl::expected<void, std::string> Schedule(const Engine::Notifications::ScheduledNotification& n,
                                             const std::filesystem::path& folder) override {
        if (failing) {
            ++failedCalls;
            return tl::make_unexpected(std::string("Failed to connect to bus"));
        }
        scheduled.push_back(n);
        folders.push_back(folder);
        return {};
    }
    tl::expected<void, std::string> Cancel(std::span<const std::int32_t> ids,
                                           const std::filesystem::path& folder) override {
        if (failing) {
            ++failedCalls;
            return tl::make_unexpected(std::string("Failed to connect to bus"));
        }
        cancelled.emplace_back(ids.begin(), ids.end());
        folders.push_back(folder);
        return {};
    }

    bool failing = false;
    int failedCalls = 0;
    std::vector<Engine::Notifications::ScheduledNotification> scheduled;
    std::vector<std::vector<std::int32_t>> cancelled;
    std::vector<std::filesystem::path> folders;
};

} // namespace TestSupport
