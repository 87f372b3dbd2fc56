#pragma once

#include <functional>

namespace Ads {

class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;
    [[nodiscard]] virtual bool RewardedVideoReady() const = 0;
    // Shows a rewarded advert; rewardPlayer runs, at most once, when the user has earned the reward.
    virtual void Show(std::function<void()> rewardPlayer) = 0;
};

} // namespace Ads
