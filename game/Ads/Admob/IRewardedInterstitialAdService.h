#pragma once

#include <functional>

namespace Ads {

class IRewardedInterstitialAdService {
public:
    virtual ~IRewardedInterstitialAdService() = default;
    // An advert exists: it exists only once loaded.
    [[nodiscard]] virtual bool RewardedInterstitialVideoReady() const = 0;
    // Shows the advert; rewardPlayer runs, at most once, when the user has earned the reward.
    virtual void Show(std::function<void()> rewardPlayer) = 0;
};

} // namespace Ads
