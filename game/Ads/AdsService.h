#pragma once

#include "game/Ads/IGlobalAdService.h"
#include "game/Services/ServicePtr.h"

#include <functional>
#include <memory>

namespace Infrastructure {
class ICoroutineRunner;
}
namespace Services::FirebaseService {
class IAnalyticService;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UIManagement::WaitingScreen {
class IWaitingScreenService;
}

namespace Ads {

class AdmobAdsInitializer;
class AdmobInterstitialAdService;
class AdsAnalyticsSender;
class AdsUIShowing;
class ConfigProvider;
class IAdsShowCondition;
class IRewardedInterstitialAdService;
class RewardedAdServiceUIDecorator;

// Advertising for the rest of the game. Its initialisation creates the rewarded adapter (behind the waiting
// screen and error windows) and the interstitial adapter, starts the ad network with both and connects the
// interstitials to analytics. Interstitials follow IAdsShowCondition; a reward is paid only when the network
// reports it earned.
class AdsService final : public IGlobalAdService {
public:
    AdsService(Infrastructure::ICoroutineRunner& coroutineRunner,
               Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> waitingScreenService,
               Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
               Services::ServicePtr<IAdsShowCondition> adsShowCondition);
    ~AdsService() override;

    void Initialization() override;
    void ShowInterstitial(std::function<void()> onAdClose) override;
    void ShowRewarded(std::function<void()> giveReward) override;
    void ShowRewardedInterstitial(std::function<void()> giveReward) override;
    void IncreaseFinishedGameCount() override;
    void InterstitialFirstShown() override;
    void InitWhenSceneChanged() override {}

    // The adapters once initialised (null before).
    [[nodiscard]] RewardedAdServiceUIDecorator* RewardedAds() const { return _rewardedAdService.get(); }
    [[nodiscard]] AdmobInterstitialAdService* InterstitialAds() const { return _interstitialAdService.get(); }

private:
    void GiveReward(const std::function<void()>& giveReward);

    std::unique_ptr<ConfigProvider> _configProvider;
    std::unique_ptr<RewardedAdServiceUIDecorator> _rewardedAdService;
    std::unique_ptr<AdmobInterstitialAdService> _interstitialAdService;
    std::unique_ptr<IRewardedInterstitialAdService> _rewardedInterstitialAdService; // never filled
    std::unique_ptr<AdmobAdsInitializer> _initializer;
    std::unique_ptr<AdsAnalyticsSender> _adsAnalytics;
    Infrastructure::ICoroutineRunner& _coroutineRunner;
    std::unique_ptr<AdsUIShowing> _iAdsUIShowing;
    Services::ServicePtr<IAdsShowCondition> _iAdsShowCondition;
    Services::ServicePtr<Services::FirebaseService::IAnalyticService> _analytics;
};

} // namespace Ads
