#pragma once

#include "engine/services/ads/HouseAd.h"
#include "engine/services/ads/IAdNetworkClient.h"
#include "engine/services/ads/IRewardedInterstitialAd.h"

#include <mutex>

namespace Engine::AdNetwork {

// A house rewarded interstitial: handed to the game only once loaded; rewarded like a rewarded advert.
class HouseRewardedInterstitialAd final : public IRewardedInterstitialAd, public HouseAd {
public:
    HouseRewardedInterstitialAd(std::weak_ptr<HouseAdNetwork> network, std::string unitId)
        : HouseAd(std::move(network), HouseAdFormat::RewardedInterstitial, std::move(unitId)) {}

    AdEvent<AdError>& OnAdFailedToPresentFullScreenContent() override { return _failedToPresent; }
    AdEvent<>& OnAdDidPresentFullScreenContent() override { return _didPresent; }
    AdEvent<>& OnAdDidDismissFullScreenContent() override { return _didDismiss; }
    AdEvent<AdValue>& OnPaidEvent() override { return _paid; }

    // Main thread: loads, and reports the advert or the error through onLoaded on the network's thread.
    void Load(IAdNetworkClient::RewardedInterstitialLoaded onLoaded);
    void Show(std::function<void(const AdReward&)> userEarnedReward) override;
    void Destroy() override { MarkDestroyed(); }

private:
    void LoadSucceeded() override;
    void LoadFailed(const AdError& error) override;
    void Presented() override;
    void PresentFailed(const AdError& error) override { _failedToPresent.Raise(error); }
    void RewardEarned(const AdReward& reward) override;
    void Dismissed() override { _didDismiss.Raise(); }

    std::mutex _mutex; // the two callbacks, set on the main thread and taken on the network's
    IAdNetworkClient::RewardedInterstitialLoaded _onLoaded;
    std::function<void(const AdReward&)> _userEarnedReward;
    AdEvent<AdError> _failedToPresent;
    AdEvent<> _didPresent;
    AdEvent<> _didDismiss;
    AdEvent<AdValue> _paid;
};

} // namespace Engine::AdNetwork
