#pragma once

#include "engine/services/ads/AdEvent.h"
#include "engine/services/ads/AdTypes.h"

#include <functional>

namespace Engine::AdNetwork {

// A rewarded interstitial advert, handed over already loaded (IAdNetworkClient::LoadRewardedInterstitialAd).
// Calls come from the main thread; the events and the reward callback run on the network's own thread.
class IRewardedInterstitialAd {
public:
    virtual ~IRewardedInterstitialAd() = default;

    virtual AdEvent<AdError>& OnAdFailedToPresentFullScreenContent() = 0;
    virtual AdEvent<>& OnAdDidPresentFullScreenContent() = 0;
    virtual AdEvent<>& OnAdDidDismissFullScreenContent() = 0;
    virtual AdEvent<AdValue>& OnPaidEvent() = 0;

    // userEarnedReward runs when the user has earned the reward, at most once.
    virtual void Show(std::function<void(const AdReward&)> userEarnedReward) = 0;
    // No event of the advert is raised afterwards.
    virtual void Destroy() = 0;
};

} // namespace Engine::AdNetwork
