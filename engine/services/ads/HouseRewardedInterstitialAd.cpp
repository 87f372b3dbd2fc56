/*
 * Turns the outcomes of the shared advert base into two one-shot callbacks and the advert's
 * events. Load and Show each store a callback before starting the base's work, and the matching
 * outcome takes it out and calls it. The mutex covers only the storing and taking.
 */
#include "engine/services/ads/HouseRewardedInterstitialAd.h"

#include <utility>

namespace Engine::AdNetwork {

void HouseRewardedInterstitialAd::Load(IAdNetworkClient::RewardedInterstitialLoaded onLoaded) {
    {
        const std::scoped_lock lock(_mutex);
        // Stored before the load starts, because the outcome arrives on another thread.
        _onLoaded = std::move(onLoaded);
    }
    // Nobody holds the advert until it is handed over.
    StartLoad(true);
}

void HouseRewardedInterstitialAd::Show(std::function<void(const AdReward&)> userEarnedReward) {
    {
        const std::scoped_lock lock(_mutex);
        _userEarnedReward = std::move(userEarnedReward);
    }
    StartShow();
}

void HouseRewardedInterstitialAd::LoadSucceeded() {
    IAdNetworkClient::RewardedInterstitialLoaded onLoaded;
    {
        const std::scoped_lock lock(_mutex);
        // Emptying the member makes a second call impossible, and calling after the lock is
        // released lets the callback use Show, which locks the same mutex.
        onLoaded = std::exchange(_onLoaded, nullptr);
    }
    if (onLoaded) {
        onLoaded(std::static_pointer_cast<HouseRewardedInterstitialAd>(shared_from_this()), std::nullopt);
    }
}

void HouseRewardedInterstitialAd::LoadFailed(const AdError& error) {
    IAdNetworkClient::RewardedInterstitialLoaded onLoaded;
    {
        const std::scoped_lock lock(_mutex);
        onLoaded = std::exchange(_onLoaded, nullptr);
    }
    if (onLoaded) {
        onLoaded(nullptr, error);
    }
}

void HouseRewardedInterstitialAd::Presented() {
    _didPresent.Raise();
    // House adverts earn nothing: the impression is worth nothing.
    _paid.Raise(AdValue{0, "USD"});
}

void HouseRewardedInterstitialAd::RewardEarned(const AdReward& reward) {
    std::function<void(const AdReward&)> userEarnedReward;
    {
        const std::scoped_lock lock(_mutex);
        userEarnedReward = std::exchange(_userEarnedReward, nullptr);
    }
    // Empty when Show was given no callback or the reward was already reported.
    if (userEarnedReward) {
        userEarnedReward(reward);
    }
}

} // namespace Engine::AdNetwork
