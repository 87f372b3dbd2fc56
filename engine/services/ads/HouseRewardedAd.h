#pragma once

#include "engine/services/ads/HouseFullScreenAd.h"
#include "engine/services/ads/IRewardedAd.h"

namespace Engine::AdNetwork {

// A house rewarded advert: its page counts down, and the reward is earned when the countdown reaches its end.
class HouseRewardedAd final : public HouseFullScreenAd<IRewardedAd, HouseAdFormat::Rewarded> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;

    AdEvent<AdReward>& OnUserEarnedReward() override { return _earned; }

private:
    void RewardEarned(const AdReward& reward) override { _earned.Raise(reward); }

    AdEvent<AdReward> _earned;
};

} // namespace Engine::AdNetwork
