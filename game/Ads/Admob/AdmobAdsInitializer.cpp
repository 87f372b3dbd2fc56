/*
 * Configures the client, starts it, and when it reports back initializes the adapters on the main
 * thread in the order they were given.
 */
#include "game/Ads/Admob/AdmobAdsInitializer.h"

#include "engine/services/ads/IAdNetworkClient.h"
#include "game/Ads/Admob/AdmobAdsConfig.h"
#include "game/Ads/Admob/IAdService.h"

#include <utility>

namespace Ads {

// The configuration is held by reference, so it must outlive the initializer.
AdmobAdsInitializer::AdmobAdsInitializer(std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client,
                                         const AdmobAdsConfig& config)
    : _admobAdsConfig(config), _client(std::move(client)) {}

void AdmobAdsInitializer::Initialize(std::span<IAdService* const> services) {
    _services.assign(services.begin(), services.end());
    _client->SetiOSAppPauseOnBackground(true);
    // Set before the client is started, so that the test devices are known by the time it
    // initializes.
    _client->SetRequestConfiguration({_admobAdsConfig.TestDevicesIDs()});
    // The completion may come on the client's thread: it touches nothing of ours before the main thread.
    _client->Initialize([client = _client.get(), life = std::weak_ptr<const Engine::LifeToken>(_life),
                         self = this](const Engine::AdNetwork::InitializationStatus& /*status*/) {
        client->RunOnMainThread([life, self] {
            // The token expires with the initializer, so a report that arrives after its
            // destruction never touches self. It is checked here, on the main thread, rather than
            // when the report comes in.
            if (!life.expired()) {
                self->StartServices();
            }
        });
    });
}

void AdmobAdsInitializer::StartServices() {
    for (IAdService* service : _services) {
        service->Initialize();
    }
    if (_onInitialized) {
        _onInitialized();
    }
}

} // namespace Ads
