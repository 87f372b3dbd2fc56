#pragma once

#include "game/Services/FirebaseService/ComplexityBranch.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Services::FirebaseService {

// A remote-configuration key with its in-app default.
struct RemoteConfigParameter {
    std::string_view Key;
    std::string_view Value;
};

// The remote-configuration keys the game reads, their defaults, and the branch stored from the last fetch.
class RemoteConfigVariables {
public:
    struct Keys {
        static constexpr std::string_view Complexity = "korvane_complexity";
    };

    // The complexity branch in force, kept in the preferences store across runs.
    struct CurrentBranch {
        static constexpr std::string_view Key = ComplexityBranch::BranchName;
        static constexpr std::string_view DefaultAbValue = "Base";

        // The stored branch; "Base" before any was stored.
        [[nodiscard]] static std::string Value();
        static void SetValue(std::string_view value);
        // Whether the stored branch is exactly "Base" (case matters: "base" is the other branch).
        [[nodiscard]] static bool IsDefault();
    };

    struct Defaults {
        [[nodiscard]] static std::span<const RemoteConfigParameter> List();
        // Calls action(key, value) for every default, in order.
        static void ForEach(const std::function<void(std::string_view key, std::string_view value)>& action);
    };
};

} // namespace Services::FirebaseService
