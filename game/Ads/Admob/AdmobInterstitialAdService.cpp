/*
 * Takes one interstitial advert at a time from loading to replacement. CreateNewAd subscribes to
 * its events and loads it; Show stores the caller's two actions, starts a timed watch and presents
 * it. An opening stops the watch, and the closing then runs the close action and makes the next
 * advert. If the watch runs out first, the close action runs anyway and the advert is updated.
 */
#include "game/Ads/Admob/AdmobInterstitialAdService.h"

#include "engine/core/Log.h"
#include "engine/services/ads/IAdNetworkClient.h"
#include "engine/tasks/Awaitables.h"
#include "game/Ads/Admob/AdmobAdsConfig.h"
#include "game/Application/ICoroutineRunner.h"

#include <utility>

namespace Ads {

AdmobInterstitialAdService::AdmobInterstitialAdService(
    Infrastructure::ICoroutineRunner& coroutineRunner,
    std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client, const AdmobAdsConfig& config)
    : BaseAdmobAdService(coroutineRunner, std::move(client), config.AndroidInterstitialID()) {}

// No callback of the advert may run once the adapter's members are going.
AdmobInterstitialAdService::~AdmobInterstitialAdService() {
    DestroyOldAdIfExists();
}

bool AdmobInterstitialAdService::InterstitialAdReady() const {
    return _interstitialAd && _interstitialAd->IsLoaded();
}

void AdmobInterstitialAdService::Show(std::function<void()> onAdOpen, std::function<void()> onAdClose) {
    // Without a loaded advert neither action is stored or run, so callers should ask
    // InterstitialAdReady first.
    if (!InterstitialAdReady()) {
        return;
    }
    _onAdOpen = std::move(onAdOpen);
    _onAdClose = std::move(onAdClose);
    StopWatchingPresentation();
    // The watch starts before the advert is shown, so an opening reported during Show already
    // finds a watch to stop. The raised count marks this show as the latest.
    _presentationWatch = _coroutineRunner.StartCoroutine(WatchPresentation(Life(), this, ++_shows));
    _interstitialAd->Show();
}

void AdmobInterstitialAdService::CreateNewAd() {
    const MainThreadHop hop = NextGeneration();
    _interstitialAd = _client->CreateInterstitialAd(_id);
    Engine::AdNetwork::IInterstitialAd& ad = *_interstitialAd;
    WatchLoading(ad, hop);
    _adEvents.push_back(ad.OnAdOpening().Subscribe([hop, this] { hop([this] { HandleAdOpening(); }); }));
    _adEvents.push_back(ad.OnAdClosed().Subscribe([hop, this] { hop([this] { HandleAdClosed(); }); }));
    // Loading starts last, once every handler is subscribed, so that no event of this advert is
    // missed.
    ad.LoadAd(_client->BuildAdRequest());
}

void AdmobInterstitialAdService::DestroyOldAdIfExists() {
    DestroyAd(_interstitialAd);
}

void AdmobInterstitialAdService::HandleAdOpening() {
    // Left running, the watch would treat an advert that is open on screen as failed.
    StopWatchingPresentation();
    if (_onAdOpen) {
        _onAdOpen();
    }
    _interstitialAdOpen.Raise();
}

void AdmobInterstitialAdService::HandleAdClosed() {
    StopWatchingPresentation();
    // The close action runs while the old advert is still in place; its replacement is made only
    // afterwards.
    RunCloseAction();
    DestroyOldAdIfExists();
    CreateNewAd();
}

void AdmobInterstitialAdService::HandleNotPresented() {
    Engine::Debug::LogWarning("The interstitial advert did not open; the game goes on without it");
    RunCloseAction();
    UpdateAd();
}

void AdmobInterstitialAdService::RunCloseAction() {
    // The member is emptied before the call. A second report then finds nothing to run, and an
    // action that calls Show again does not have its new close action wiped.
    if (const std::function<void()> onAdClose = std::exchange(_onAdClose, nullptr)) {
        onAdClose();
    }
}

Engine::Task<> AdmobInterstitialAdService::WatchPresentation(std::weak_ptr<const Engine::LifeToken> life,
                                                             AdmobInterstitialAdService* self,
                                                             std::uint64_t show) {
    co_await Engine::Delay(PresentTimeout, Engine::TimeKind::Unscaled);
    // The life token is tested first, because self may be gone after the wait. A watch of show 1
    // that wakes when the count is 2 ends without doing anything.
    if (life.expired() || self->_shows != show) {
        co_return;
    }
    // This coroutine is about to finish by itself; clearing the handle keeps later calls from
    // trying to stop it.
    self->_presentationWatch = {};
    self->HandleNotPresented();
}

void AdmobInterstitialAdService::StopWatchingPresentation() {
    if (_presentationWatch) {
        _coroutineRunner.StopCoroutine(std::exchange(_presentationWatch, {}));
    }
}

} // namespace Ads
