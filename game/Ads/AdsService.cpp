/*
 * Coordinates adverts for the game: Initialization builds the adapters, starts the network and
 * then connects analytics, and the Show methods choose between showing an advert and carrying on
 * without one. Interstitials first ask IAdsShowCondition. Rewarded adverts skip that question, but
 * their reward passes through GiveReward, which informs the condition and so affects the next
 * interstitial. Before Initialization the adapters are null, and the Show methods check for that.
 */
#include "game/Ads/AdsService.h"

#include "engine/core/Log.h"
#include "engine/services/ads/IAdNetworkClient.h"
#include "game/Ads/Admob/AdNetwork.h"
#include "game/Ads/Admob/AdmobAdsInitializer.h"
#include "game/Ads/Admob/AdmobInterstitialAdService.h"
#include "game/Ads/Admob/AdmobRewardedAdCoreService.h"
#include "game/Ads/Admob/ConfigProvider.h"
#include "game/Ads/Admob/IRewardedInterstitialAdService.h"
#include "game/Ads/AdsAnalyticsSender.h"
#include "game/Ads/AdsUIShowing.h"
#include "game/Ads/IAdsShowCondition.h"
#include "game/Ads/RewardedAdServiceUIDecorator.h"
#include "game/Services/AllServices.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/FirebaseService/IInterstitialLogger.h"

#include <array>
#include <stdexcept>

namespace Ads {

using Engine::Debug;

AdsService::AdsService(
    Infrastructure::ICoroutineRunner& coroutineRunner,
    Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> waitingScreenService,
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
    Services::ServicePtr<IAdsShowCondition> adsShowCondition)
    : _configProvider(std::make_unique<ConfigProvider>()), _coroutineRunner(coroutineRunner),
      _iAdsUIShowing(std::make_unique<AdsUIShowing>(waitingScreenService, windowsService)),
      _iAdsShowCondition(adsShowCondition),
      _analytics(Services::AllServices::Container().Single<Services::FirebaseService::IAnalyticService>()) {}

// The network's callbacks must find the adapters gone, not half-destroyed: the initializer goes first, the
// analytics' subscriptions before the adapters they watch.
AdsService::~AdsService() {
    _initializer.reset();
    _adsAnalytics.reset();
    _interstitialAdService.reset();
    // Left to the implicit order, the reverse of declaration, _iAdsUIShowing would be destroyed
    // before the decorator that is built on it; this reset lets the decorator go first.
    _rewardedAdService.reset();
}

void AdsService::Initialization() {
    const auto client = AdNetwork::Client();
    // The reference stays valid while the adapters exist, because _configProvider owns the
    // configuration and, being declared first, is destroyed last.
    const AdmobAdsConfig& config = _configProvider->AdsConfig();
    _rewardedAdService = std::make_unique<RewardedAdServiceUIDecorator>(
        _coroutineRunner, std::make_unique<AdmobRewardedAdCoreService>(_coroutineRunner, client, config),
        *_iAdsUIShowing);
    _interstitialAdService = std::make_unique<AdmobInterstitialAdService>(_coroutineRunner, client, config);
    _initializer = std::make_unique<AdmobAdsInitializer>(client, config);
    const std::array<IAdService*, 2> services{_rewardedAdService.get(), _interstitialAdService.get()};
    _initializer->Initialize(services);

    // The analytics service also logs interstitials; without it, this step ends here and the adverts go on.
    auto* logger = dynamic_cast<Services::FirebaseService::IInterstitialLogger*>(&_analytics.Value());
    // The adapters exist and the network has been started by this point, so the throw only leaves
    // _adsAnalytics null.
    if (!logger) {
        throw std::runtime_error("The analytics service does not log interstitials");
    }
    _adsAnalytics =
        std::make_unique<AdsAnalyticsSender>(_rewardedAdService->Adapter(), *_interstitialAdService, *logger);
    _adsAnalytics->Initialize();
}

// onAdClose is handed to the adapter when an advert is shown and run at once when none is, so a
// caller can continue its flow from it in both cases. An empty onAdClose is accepted on the path
// without an advert.
void AdsService::ShowInterstitial(std::function<void()> onAdClose) {
    // The decision comes first: it also forgets a rewarded advert paid since the last one.
    if (_iAdsShowCondition->IsShowInterstitialNow() && _interstitialAdService &&
        _interstitialAdService->InterstitialAdReady()) {
        _iAdsShowCondition->ResetAdWaitingTimer();
        _interstitialAdService->Show({}, std::move(onAdClose));
        return;
    }
    if (onAdClose) {
        onAdClose();
    }
}

void AdsService::ShowRewarded(std::function<void()> giveReward) {
    if (!_rewardedAdService) {
        Debug::LogWarning("Adverts have not started yet; no rewarded advert is shown");
        return;
    }
    // giveReward is wrapped rather than passed on directly, so that the show condition learns of
    // the reward as well as the game.
    _rewardedAdService->Show([this, giveReward = std::move(giveReward)] { GiveReward(giveReward); });
}

void AdsService::ShowRewardedInterstitial(std::function<void()> giveReward) {
    // Without a loaded advert giveReward is dropped uncalled, unlike onAdClose in
    // ShowInterstitial: no advert means no reward.
    if (!_rewardedInterstitialAdService ||
        !_rewardedInterstitialAdService->RewardedInterstitialVideoReady()) {
        Debug::Log("No rewarded interstitial advert is shown");
        return;
    }
    _rewardedInterstitialAdService->Show(
        [this, giveReward = std::move(giveReward)] { GiveReward(giveReward); });
}

void AdsService::IncreaseFinishedGameCount() {
    _iAdsShowCondition->IncreaseFinishedGameCount();
}

void AdsService::InterstitialFirstShown() {
    _iAdsShowCondition->FirstInterstitialShown();
}

void AdsService::GiveReward(const std::function<void()>& giveReward) {
    // The condition is updated before the game's callback runs, so an interstitial requested from
    // inside giveReward is already refused.
    _iAdsShowCondition->ResetAdWaitingTimer();
    _iAdsShowCondition->RewardedAdShown();
    if (giveReward) {
        giveReward();
    }
    Debug::Log("Rewarded!");
}

} // namespace Ads
