#pragma once

#include "engine/core/Event.h"
#include "game/Ads/Admob/BaseAdmobAdService.h"
#include "game/Ads/Admob/IRewardedInterstitialAdEventsProvider.h"
#include "game/Ads/Admob/IRewardedInterstitialAdService.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::AdNetwork {
class IRewardedInterstitialAd;
}

namespace Ads {

class AdmobAdsConfig;

// The rewarded-interstitial adapter: the configuration's Android rewarded-interstitial unit. The network
// hands the advert over once it has loaded; a dismissed advert is replaced. Every callback, the reward's
// included, reaches the game on the main thread; the reward of a show is paid once at most.
class AdmobRewardedInterstitialAdService final : public BaseAdmobAdService,
                                                 public IRewardedInterstitialAdService,
                                                 public IRewardedInterstitialAdEventsProvider {
public:
    AdmobRewardedInterstitialAdService(Infrastructure::ICoroutineRunner& coroutineRunner,
                                       std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client,
                                       const AdmobAdsConfig& config);
    ~AdmobRewardedInterstitialAdService() override;

    [[nodiscard]] bool RewardedInterstitialVideoReady() const override {
        return _rewardedInterstitialAd != nullptr;
    }
    void Show(std::function<void()> rewardPlayer) override;

    [[nodiscard]] Engine::Event<>& RewardedInterstitialAdLoaded() override { return _loaded; }
    [[nodiscard]] Engine::Event<>& RewardedInterstitialAdShown() override { return _shown; }
    [[nodiscard]] Engine::Event<>& RewardedInterstitialAdWatchedCompletely() override {
        return _watchedCompletely;
    }
    [[nodiscard]] Engine::Event<>& RewardedInterstitialAdOpen() override { return _open; }
    [[nodiscard]] Engine::Event<>& RewardedInterstitialAdClose() { return _close; }

protected:
    void DestroyOldAdIfExists() override;
    void CreateNewAd() override;

private:
    void Adopt(std::shared_ptr<Engine::AdNetwork::IRewardedInterstitialAd> ad, const MainThreadHop& hop);
    void HandleUserEarnedReward(const std::function<void()>& rewardPlayer);

    std::shared_ptr<Engine::AdNetwork::IRewardedInterstitialAd> _rewardedInterstitialAd;
    MainThreadHop _hop;      // of the current advert's generation
    bool _rewardDue = false; // from a show until its reward is paid
    Engine::Event<> _loaded;
    Engine::Event<> _shown;
    Engine::Event<> _open;
    Engine::Event<> _close;
    Engine::Event<> _watchedCompletely;
};

} // namespace Ads
