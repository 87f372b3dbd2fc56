#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// The outcome of the client's check of what it needs to run (configuration, installation, network
// stack). Only Available lets the remote configuration be used this run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

// What the game needs of a remote-configuration client. Every completion may arrive on a worker thread of
// the client: a caller that touches the game continues through the main-thread queue.
class IRemoteConfigClient {
public:
    virtual ~IRemoteConfigClient() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The in-app defaults: what a key reads before any fetched value was activated.
    virtual void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Fetches the remote values unless the last fetch is younger than maxCacheAge; `succeeded` is false
    // when nothing usable arrived (no network, a bad answer), in which case the previous values stay.
    virtual void Fetch(std::chrono::seconds maxCacheAge, std::function<void(bool succeeded)> done) = 0;
    // Makes the last fetched values the ones read; `changed` is false when they were already active.
    virtual void Activate(std::function<void(bool changed)> done) = 0;

    // The active value of a key, else its default, else empty (0, false).
    [[nodiscard]] virtual std::string GetString(std::string_view key) const = 0;
    [[nodiscard]] virtual double GetDouble(std::string_view key) const = 0;
    [[nodiscard]] virtual long long GetLong(std::string_view key) const = 0;
    [[nodiscard]] virtual bool GetBool(std::string_view key) const = 0;
};

// Text of a status for log lines ("UnavailableMissing").
[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status);

} // namespace Engine
