#pragma once

#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/IInterstitialAd.h"
#include "engine/services/ads/IRewardedAd.h"
#include "engine/services/ads/IRewardedInterstitialAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine::AdNetwork {

// What the game needs of an ad network client. Calls come from the main thread; completions and the adverts'
// events may arrive on a thread of the client, so whoever touches the game from them goes through
// RunOnMainThread. A client outlives every callback it makes.
class IAdNetworkClient {
public:
    using InitializationComplete = std::function<void(const InitializationStatus&)>;
    // Either the loaded advert or why none loaded.
    using RewardedInterstitialLoaded =
        std::function<void(std::shared_ptr<IRewardedInterstitialAd> ad, std::optional<AdError> error)>;

    virtual ~IAdNetworkClient() = default;

    // Starts the client; onComplete runs once it is ready.
    virtual void Initialize(InitializationComplete onComplete) = 0;
    virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
    // Whether the app pauses while an advert covers it on iOS.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // A request with nothing set.
    [[nodiscard]] virtual AdRequest BuildAdRequest() const = 0;

    [[nodiscard]] virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAd(std::string_view unitId) = 0;
    [[nodiscard]] virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(std::string_view unitId) = 0;
    virtual void LoadRewardedInterstitialAd(std::string_view unitId, const AdRequest& request,
                                            RewardedInterstitialLoaded onLoaded) = 0;

    // Runs the action on the main thread during the next frame; safe from any thread.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
};

} // namespace Engine::AdNetwork
