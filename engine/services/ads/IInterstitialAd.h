#pragma once

#include "engine/services/ads/AdEvent.h"
#include "engine/services/ads/AdTypes.h"

namespace Engine::AdNetwork {

// One full-screen interstitial advert of an ad unit: loaded once, shown once, then destroyed. Calls come from
// the main thread; the events are raised on the network's own thread.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    virtual AdEvent<>& OnAdLoaded() = 0;
    virtual AdEvent<AdError>& OnAdFailedToLoad() = 0;
    virtual AdEvent<>& OnAdOpening() = 0;
    virtual AdEvent<>& OnAdClosed() = 0;

    virtual void LoadAd(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // No event of the advert is raised afterwards.
    virtual void Destroy() = 0;
};

} // namespace Engine::AdNetwork
