/*
 * Keeps one rewarded interstitial advert loaded and reports its life to the game as events.
 * CreateNewAd asks the client for an advert; the answer hops to the main thread, where a failure
 * schedules a retry in the base class and a success goes to Adopt, which subscribes to the
 * advert's events. Show opens that advert and sets _rewardDue, which HandleUserEarnedReward
 * clears. A dismissal destroys the advert and loads the next one under a new generation.
 */
#include "game/Ads/Admob/AdmobRewardedInterstitialAdService.h"

#include "engine/core/Log.h"
#include "engine/services/ads/IAdNetworkClient.h"
#include "game/Ads/Admob/AdmobAdsConfig.h"

#include <optional>
#include <utility>

namespace Ads {

using Engine::Debug;
using Engine::AdNetwork::AdError;
using Engine::AdNetwork::IRewardedInterstitialAd;

AdmobRewardedInterstitialAdService::AdmobRewardedInterstitialAdService(
    Infrastructure::ICoroutineRunner& coroutineRunner,
    std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client, const AdmobAdsConfig& config)
    : BaseAdmobAdService(coroutineRunner, std::move(client), config.AndroidRewardedInterstitialID()) {}

// No callback of the advert may run once the adapter's members are going.
AdmobRewardedInterstitialAdService::~AdmobRewardedInterstitialAdService() {
    // The base destructor would come too late for this: by then _rewardedInterstitialAd and this
    // override are gone.
    DestroyOldAdIfExists();
}

void AdmobRewardedInterstitialAdService::Show(std::function<void()> rewardPlayer) {
    if (!_rewardedInterstitialAd) {
        return;
    }
    _open.Raise();
    _rewardDue = true;
    // The callback carries its own copy of the hop, so it does not read the _hop member from the
    // network's thread.
    _rewardedInterstitialAd->Show([hop = _hop, this, rewardPlayer = std::move(rewardPlayer)](
                                      const Engine::AdNetwork::AdReward& /*reward*/) {
        hop([this, rewardPlayer] { HandleUserEarnedReward(rewardPlayer); });
    });
}

void AdmobRewardedInterstitialAdService::CreateNewAd() {
    _hop = NextGeneration();
    _client->LoadRewardedInterstitialAd(
        _id, _client->BuildAdRequest(),
        [hop = _hop, this](std::shared_ptr<IRewardedInterstitialAd> ad, std::optional<AdError> error) {
            hop([this, hop, ad = std::move(ad), error = std::move(error)] {
                // A null advert without an error counts as a failure too and is reported with a
                // default AdError.
                if (error || !ad) {
                    HandleFailToLoad(error.value_or(AdError{}));
                    return;
                }
                Adopt(ad, hop);
            });
        });
}

void AdmobRewardedInterstitialAdService::Adopt(std::shared_ptr<IRewardedInterstitialAd> ad,
                                               const MainThreadHop& hop) {
    _rewardedInterstitialAd = std::move(ad);
    IRewardedInterstitialAd& advert = *_rewardedInterstitialAd;
    _adEvents.push_back(
        advert.OnAdFailedToPresentFullScreenContent().Subscribe([hop](const AdError& /*error*/) {
            hop([] { Debug::Log("Rewarded interstitial ad has failed to present."); });
        }));
    _adEvents.push_back(advert.OnAdDidPresentFullScreenContent().Subscribe([hop, this] {
        hop([this] {
            Debug::Log("Rewarded interstitial ad has presented.");
            _shown.Raise();
        });
    }));
    _adEvents.push_back(advert.OnAdDidDismissFullScreenContent().Subscribe([hop, this] {
        hop([this] {
            Debug::Log("Rewarded interstitial ad has dismissed presentation.");
            // This runs as hopped work, not inside the advert's own event, so UpdateAd can clear
            // the subscriptions here. Replacing comes before _close, so its handlers find no
            // advert ready until the new one has loaded.
            UpdateAd();
            _close.Raise();
        });
    }));
    _adEvents.push_back(
        advert.OnPaidEvent().Subscribe([hop, this](const Engine::AdNetwork::AdValue& /*value*/) {
            hop([this] {
                Debug::Log("Rewarded interstitial ad has received a paid event.");
                _watchedCompletely.Raise();
            });
        }));
    HandleAdLoaded();
    _loaded.Raise();
}

void AdmobRewardedInterstitialAdService::DestroyOldAdIfExists() {
    DestroyAd(_rewardedInterstitialAd);
}

void AdmobRewardedInterstitialAdService::HandleUserEarnedReward(const std::function<void()>& rewardPlayer) {
    // The flag is cleared before the callback runs, so a repeated report for the same show pays
    // nothing.
    if (std::exchange(_rewardDue, false) && rewardPlayer) {
        rewardPlayer();
    }
}

} // namespace Ads
