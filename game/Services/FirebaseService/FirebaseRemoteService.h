#pragma once

#include "engine/services/IAnalyticsClient.h"
#include "engine/services/IRemoteConfigClient.h"
#include "game/Services/FirebaseService/ComplexityBranch.h"
#include "game/Services/FirebaseService/Helpers/MainThreadContinuation.h"
#include "game/Services/FirebaseService/IFirebaseRemoteService.h"

#include <chrono>
#include <map>
#include <string>

namespace Services::FirebaseService {

// Gives the remote-configuration client its defaults, fetches (a cached answer younger than 12 hours
// serves), activates, and then stores the branch it reads and reports it as a user property.
class FirebaseRemoteService final : public IFirebaseRemoteService {
public:
    static constexpr std::chrono::hours CacheExpiration{12};

    // The clients outlive this object; either may be null when the game has none.
    FirebaseRemoteService(Engine::IRemoteConfigClient* remoteClient,
                          Engine::IAnalyticsClient* analyticsClient);

    void Initialize() override;
    void SetDefault() override;
    [[nodiscard]] Engine::Event<std::string>& OnABDownload() override { return _onABDownload; }

    [[nodiscard]] std::string GetRemoteString(std::string_view key) const override;
    [[nodiscard]] double GetRemoteDouble(std::string_view key) const override;
    [[nodiscard]] long long GetRemoteLong(std::string_view key) const override;
    [[nodiscard]] bool GetRemoteBool(std::string_view key) const override;

private:
    void Fetch();
    void EnableAb();
    void ReportBranch();

    ComplexityBranch _complexityBranch;
    std::map<std::string, std::string> _defaults;
    std::chrono::seconds _cacheExpiration = CacheExpiration;
    Engine::Event<std::string> _onABDownload;
    Engine::IRemoteConfigClient* _remoteClient;
    Engine::IAnalyticsClient* _analyticsClient;
    Helpers::MainThreadContinuation _mainThread;
};

} // namespace Services::FirebaseService
