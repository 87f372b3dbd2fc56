#pragma once

#include "engine/core/Event.h"
#include "game/Ads/Admob/BaseAdmobAdService.h"
#include "game/Ads/Admob/IInterstitialAdEventsProvider.h"
#include "game/Ads/Admob/IInterstitialAdService.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::AdNetwork {
class IInterstitialAd;
}

namespace Ads {

class AdmobAdsConfig;

// The interstitial adapter: the configuration's Android interstitial unit. A shown advert is replaced by a
// new one once it has closed. The network reports no failure to show an interstitial, so an advert that has
// not opened PresentTimeout seconds (unscaled) after Show counts as failed: the show's close action runs
// then, so that its caller goes on, and the advert is replaced. A show's close action runs once at most.
class AdmobInterstitialAdService final : public BaseAdmobAdService,
                                         public IInterstitialAdService,
                                         public IInterstitialAdEventsProvider {
public:
    static constexpr float PresentTimeout = 3.0F;

    AdmobInterstitialAdService(Infrastructure::ICoroutineRunner& coroutineRunner,
                               std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client,
                               const AdmobAdsConfig& config);
    ~AdmobInterstitialAdService() override;

    [[nodiscard]] bool InterstitialAdReady() const override;
    void Show(std::function<void()> onAdOpen, std::function<void()> onAdClose) override;
    [[nodiscard]] Engine::Event<>& InterstitialAdOpen() override { return _interstitialAdOpen; }

protected:
    void DestroyOldAdIfExists() override;
    void CreateNewAd() override;

private:
    void HandleAdOpening();
    void HandleAdClosed();
    void HandleNotPresented();
    void RunCloseAction();
    static Engine::Task<> WatchPresentation(std::weak_ptr<const Engine::LifeToken> life,
                                            AdmobInterstitialAdService* self, std::uint64_t show);
    void StopWatchingPresentation();

    std::shared_ptr<Engine::AdNetwork::IInterstitialAd> _interstitialAd;
    std::function<void()> _onAdOpen;
    std::function<void()> _onAdClose;
    Engine::Event<> _interstitialAdOpen;
    Engine::CoroutineHandle _presentationWatch;
    std::uint64_t _shows = 0;
};

} // namespace Ads
