#include "engine/services/notifications/SystemdUserTimers.h"

#include "engine/core/Clock.h"
#include "engine/services/notifications/ProgramRun.h"

#include <chrono>
#include <cstdio>

namespace Engine::Notifications {

namespace {

constexpr std::chrono::milliseconds HelperTimeout{5000};

// The service manager expands "$NAME" and "%x" in a unit's command line; a path holding them would not
// reach the game as written, so such a path is not handed over at all.
bool IsPlainPath(const std::string& path) {
    for (const char c : path) {
        if (c == '$' || c == '%' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return !path.empty();
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The moment in UTC, so that the service manager needs no notion of our time zone and a local time that a
// change of daylight saving makes ambiguous is no longer so.
std::string CalendarInUtc(DateTime local) {
    const DateTime utc = local - LocalUtcOffset(local);
    return std::to_string(utc.Year()) + "-" + TwoDigits(utc.Month()) + "-" + TwoDigits(utc.Day()) + " " +
           TwoDigits(utc.Hour()) + ":" + TwoDigits(utc.Minute()) + ":" + TwoDigits(utc.Second()) + " UTC";
}

std::uint64_t FolderHash(const std::filesystem::path& folder) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : folder.lexically_normal().string()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

tl::expected<void, std::string> RunHelper(const std::vector<std::string>& arguments) {
    const auto result = RunProgram(arguments, HelperTimeout);
    if (!result) {
        return tl::make_unexpected(result.error());
    }
    if (result->exitCode != 0) {
        return tl::make_unexpected(arguments[0] + " failed (exit code " + std::to_string(result->exitCode) +
                                   (result->firstErrorLine.empty() ? ")" : "): " + result->firstErrorLine));
    }
    return {};
}

} // namespace

SystemdUserTimers::SystemdUserTimers(std::filesystem::path executable) : _executable(std::move(executable)) {}

std::string SystemdUserTimers::UnitName(std::int32_t id, const std::filesystem::path& dataFolder) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(FolderHash(dataFolder)));
    return "korvane-notify-" + std::string(hash) + "-" + std::to_string(id);
}

std::vector<std::string> SystemdUserTimers::ScheduleArguments(const ScheduledNotification& notification,
                                                              const std::filesystem::path& dataFolder) const {
    std::vector<std::string> arguments = {"systemd-run",
                                          "--user",
                                          "--quiet",
                                          "--unit=" + UnitName(notification.id, dataFolder),
                                          "--on-calendar=" + CalendarInUtc(notification.fireTime),
                                          "--timer-property=AccuracySec=1s"};
    if (notification.Repeats()) {
        const auto seconds = static_cast<long long>(notification.repeatInterval.TotalSeconds());
        arguments.push_back("--on-unit-active=" + std::to_string(seconds) + "s");
    }
    for (const std::string& tail :
         {std::string("--"), _executable.string(), std::string("--notify"), std::to_string(notification.id),
          std::string("--data-dir"), dataFolder.string()}) {
        arguments.push_back(tail);
    }
    return arguments;
}

tl::expected<void, std::string> SystemdUserTimers::Schedule(const ScheduledNotification& notification,
                                                            const std::filesystem::path& dataFolder) {
    if (!IsPlainPath(_executable.string()) || !IsPlainPath(dataFolder.string())) {
        return tl::make_unexpected(
            std::string("the game's path or data folder holds '$', '%' or control "
                        "characters, which a user timer would not pass on as written"));
    }
    return RunHelper(ScheduleArguments(notification, dataFolder));
}

tl::expected<void, std::string> SystemdUserTimers::Cancel(std::span<const std::int32_t> ids,
                                                          const std::filesystem::path& dataFolder) {
    if (ids.empty()) {
        return {};
    }
    std::vector<std::string> arguments = {"systemctl", "--user", "stop", "--"};
    for (const std::int32_t id : ids) {
        arguments.push_back(UnitName(id, dataFolder) + ".timer");
    }
    const auto result = RunProgram(arguments, HelperTimeout);
    if (!result) {
        return tl::make_unexpected(result.error());
    }
    // 5: some of the units are gone already (a one-off timer after it fired); that is what was asked.
    if (result->exitCode != 0 && result->exitCode != 5) {
        return tl::make_unexpected("systemctl failed (exit code " + std::to_string(result->exitCode) +
                                   "): " + result->firstErrorLine);
    }
    return {};
}

} // namespace Engine::Notifications
