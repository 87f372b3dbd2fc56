#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Services::FirebaseService {

// The remote configuration: fetched once a run, it decides the complexity branch.
class IFirebaseRemoteService {
public:
    virtual ~IFirebaseRemoteService() = default;

    // Defaults, fetch, activation, then the branch; finishes on later frames.
    virtual void Initialize() = 0;
    // Reports the stored branch as the user property, without fetching.
    virtual void SetDefault() = 0;
    // Raised with the branch text each time a fetch has been applied.
    [[nodiscard]] virtual Engine::Event<std::string>& OnABDownload() = 0;

    // The active value of a key, else its in-app default.
    [[nodiscard]] virtual std::string GetRemoteString(std::string_view key) const = 0;
    [[nodiscard]] virtual double GetRemoteDouble(std::string_view key) const = 0;
    [[nodiscard]] virtual long long GetRemoteLong(std::string_view key) const = 0;
    [[nodiscard]] virtual bool GetRemoteBool(std::string_view key) const = 0;
};

} // namespace Services::FirebaseService
