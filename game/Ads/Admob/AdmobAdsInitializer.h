#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Engine::AdNetwork {
class IAdNetworkClient;
}

namespace Ads {

class AdmobAdsConfig;
class IAdService;

// Starts the ad network client with the configuration's test devices and, once the client reports that it is
// ready, starts every adapter it was given, in order, on the main thread.
class AdmobAdsInitializer {
public:
    AdmobAdsInitializer(std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client,
                        const AdmobAdsConfig& config);

    // The adapters must outlive the initializer.
    void Initialize(std::span<IAdService* const> services);

private:
    void StartServices();

    const AdmobAdsConfig& _admobAdsConfig;
    std::function<void()> _onInitialized;
    std::vector<IAdService*> _services;
    std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> _client;
    std::shared_ptr<const Engine::LifeToken> _life = std::make_shared<const Engine::LifeToken>();
};

} // namespace Ads
