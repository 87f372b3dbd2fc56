#pragma once

#include "engine/core/Event.h"
#include "game/Ads/Admob/BaseAdmobAdService.h"
#include "game/Ads/Admob/IRewardedAdEventsProvider.h"
#include "game/Ads/Admob/IRewardedAdService.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::AdNetwork {
class IRewardedAd;
}

namespace Ads {

class AdmobAdsConfig;

// The rewarded adapter: the configuration's Android rewarded unit. The reward of a show depends only on the
// network's earned-reward callback and is paid once at most; closing before it pays nothing. A closed advert
// is replaced by a new one.
class AdmobRewardedAdCoreService final : public BaseAdmobAdService,
                                         public IRewardedAdService,
                                         public IRewardedAdEventsProvider {
public:
    AdmobRewardedAdCoreService(Infrastructure::ICoroutineRunner& coroutineRunner,
                               std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client,
                               const AdmobAdsConfig& config);
    ~AdmobRewardedAdCoreService() override;

    [[nodiscard]] bool RewardedVideoReady() const override;
    void Show(std::function<void()> rewardPlayer) override;

    [[nodiscard]] Engine::Event<>& RewardedAdLoaded() override { return _rewardedAdLoaded; }
    [[nodiscard]] Engine::Event<>& RewardedAdShown() override { return _rewardedAdShown; }
    [[nodiscard]] Engine::Event<>& RewardedAdWatchedCompletely() override {
        return _rewardedAdWatchedCompletely;
    }

protected:
    void DestroyOldAdIfExists() override;
    void CreateNewAd() override;
    void HandleAdLoaded() override;

private:
    void HandleUserEarnedReward();

    std::shared_ptr<Engine::AdNetwork::IRewardedAd> _rewardedAd;
    std::function<void()> _rewardPlayer;
    bool _rewardDue = false; // from a show until its reward is paid
    Engine::Event<> _rewardedAdLoaded;
    Engine::Event<> _rewardedAdShown;
    Engine::Event<> _rewardedAdWatchedCompletely;
};

} // namespace Ads
