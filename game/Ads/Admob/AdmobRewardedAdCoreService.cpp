/*
 * Loads rewarded adverts one at a time and pays at most one reward for each show. Show stores the
 * reward action and sets _rewardDue; the network's reward report clears the flag, runs the action
 * and raises the watched-completely event. Closing the advert calls UpdateAd whether or not a
 * reward was earned.
 */
#include "game/Ads/Admob/AdmobRewardedAdCoreService.h"

#include "engine/services/ads/IAdNetworkClient.h"
#include "game/Ads/Admob/AdmobAdsConfig.h"

#include <utility>

namespace Ads {

AdmobRewardedAdCoreService::AdmobRewardedAdCoreService(
    Infrastructure::ICoroutineRunner& coroutineRunner,
    std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client, const AdmobAdsConfig& config)
    : BaseAdmobAdService(coroutineRunner, std::move(client), config.AndroidRewardedVideoID()) {}

// No callback of the advert may run once the adapter's members are going.
AdmobRewardedAdCoreService::~AdmobRewardedAdCoreService() {
    DestroyOldAdIfExists();
}

bool AdmobRewardedAdCoreService::RewardedVideoReady() const {
    return _rewardedAd && _rewardedAd->IsLoaded();
}

void AdmobRewardedAdCoreService::Show(std::function<void()> rewardPlayer) {
    if (!RewardedVideoReady()) {
        return;
    }
    // This also replaces an action left over from an earlier show that ended without a reward, so
    // it is not paid later.
    _rewardPlayer = std::move(rewardPlayer);
    _rewardDue = true;
    _rewardedAd->Show();
}

void AdmobRewardedAdCoreService::CreateNewAd() {
    const MainThreadHop hop = NextGeneration();
    _rewardedAd = _client->CreateRewardedAd(_id);
    Engine::AdNetwork::IRewardedAd& ad = *_rewardedAd;
    WatchLoading(ad, hop);
    _adEvents.push_back(
        ad.OnAdOpening().Subscribe([hop, this] { hop([this] { _rewardedAdShown.Raise(); }); }));
    _adEvents.push_back(ad.OnAdClosed().Subscribe([hop, this] { hop([this] { UpdateAd(); }); }));
    _adEvents.push_back(
        ad.OnUserEarnedReward().Subscribe([hop, this](const Engine::AdNetwork::AdReward& /*reward*/) {
            hop([this] { HandleUserEarnedReward(); });
        }));
    // Loading comes after the subscriptions, so that even an immediate result reaches its
    // handlers.
    ad.LoadAd(_client->BuildAdRequest());
}

void AdmobRewardedAdCoreService::DestroyOldAdIfExists() {
    DestroyAd(_rewardedAd);
}

void AdmobRewardedAdCoreService::HandleAdLoaded() {
    // The base class handles the load first, so listeners of the event run after its work is done.
    BaseAdmobAdService::HandleAdLoaded();
    _rewardedAdLoaded.Raise();
}

// A network that reports the reward twice for one show pays it once.
void AdmobRewardedAdCoreService::HandleUserEarnedReward() {
    // The first report finds true and leaves false; a second one finds false and stops here. The
    // flag is separate from the action so that a show without an action still raises the event
    // below.
    if (!std::exchange(_rewardDue, false)) {
        return;
    }
    // Taken out of the member before it runs, so an action that starts another show does not lose
    // the one stored for it.
    if (const std::function<void()> rewardPlayer = std::exchange(_rewardPlayer, nullptr)) {
        rewardPlayer();
    }
    _rewardedAdWatchedCompletely.Raise();
}

} // namespace Ads
