#pragma once

#include "engine/services/IAnalyticsClient.h"
#include "engine/services/IRemoteConfigClient.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace TestSupport {

// Records what the game hands to the analytics client.
class RecordingAnalyticsClient final : public Engine::IAnalyticsClient {
public:
    struct Sent {
        std::string name;
        std::vector<Engine::AnalyticsParameter> parameters;

        // The parameter's text value; nullopt when it is absent or a number.
        [[nodiscard]] std::optional<std::string> Text(std::string_view parameter) const {
            for (const auto& p : parameters) {
                if (p.name == parameter) {
                    if (const auto* text = std::get_if<std::string>(&p.value)) {
                        return *text;
                    }
                }
            }
            return std::nullopt;
        }
        // The parameter's number value; nullopt when it is absent or text.
        [[nodiscard]] std::optional<double> Number(std::string_view parameter) const {
            for (const auto& p : parameters) {
                if (p.name == parameter) {
                    if (const auto* number = std::get_if<double>(&p.value)) {
                        return *number;
                    }
                }
            }
            return std::nullopt;
        }
        [[nodiscard]] std::vector<std::string> Names() const {
            std::vector<std::string> names;
            for (const auto& p : parameters) {
                names.push_back(p.name);
            }
            return names;
        }
    };

    void LogEvent(std::string_view name, std::span<const Engine::AnalyticsParameter> parameters) override {
        events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties[std::string(name)] = std::string(value);
    }

    std::vector<Sent> events;
    std::map<std::string, std::string> userProperties;
};

// A remote-configuration client whose completions wait until the test delivers them, from a worker thread
// as a real client's would arrive. Values read are the activated ones, else the defaults.
class ScriptedRemoteConfigClient final : public Engine::IRemoteConfigClient {
public:
    void CheckDependencies(std::function<void(Engine::DependencyStatus)> done) override {
        ++checks;
        dependencyDone = std::move(done);
    }
    void SetDefaults(std::map<std::string, std::string> values, std::function<void()> done) override {
        defaults = std::move(values);
        defaultsDone = std::move(done);
    }
    void Fetch(std::chrono::seconds maxCacheAge, std::function<void(bool)> done) override {
        fetchCacheAge = maxCacheAge;
        fetchDone = std::move(done);
    }
    // The fetched values become the ones read as the activation completes, as with a client that
    // activates on its own thread.
    void Activate(std::function<void(bool)> done) override {
        ++activations;
        activateDone = [this, done = std::move(done)](bool changed) {
            if (fetched) {
                active = *fetched;
            }
            done(changed);
        };
    }

    [[nodiscard]] std::string GetString(std::string_view key) const override {
        if (const auto found = active.find(std::string(key)); found != active.end()) {
            return found->second;
        }
        const auto fallback = defaults.find(std::string(key));
        return fallback != defaults.end() ? fallback->second : std::string();
    }
    [[nodiscard]] double GetDouble(std::string_view) const override { return 0; }
    [[nodiscard]] long long GetLong(std::string_view) const override { return 0; }
    [[nodiscard]] bool GetBool(std::string_view) const override { return false; }

    // Calls a stored completion on a thread of its own and waits for it, leaving the slot empty.
    template <class... Args>
    static void OnWorker(std::function<void(Args...)>& done, Args... args) {
        auto callback = std::exchange(done, nullptr);
        std::thread([callback, args...] { callback(args...); }).join();
    }

    int checks = 0;
    int activations = 0;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;                 // as activated by an earlier run
    std::optional<std::map<std::string, std::string>> fetched; // what the server answers, if it does
    std::optional<std::chrono::seconds> fetchCacheAge;
    std::function<void(Engine::DependencyStatus)> dependencyDone;
    std::function<void()> defaultsDone;
    std::function<void(bool)> fetchDone;
    std::function<void(bool)> activateDone;
};

} // namespace TestSupport
