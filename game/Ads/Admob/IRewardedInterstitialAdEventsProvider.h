#pragma once

#include "engine/core/Event.h"

namespace Ads {

// What a rewarded-interstitial adapter tells the rest of the game, on the main thread.
class IRewardedInterstitialAdEventsProvider {
public:
    virtual ~IRewardedInterstitialAdEventsProvider() = default;
    [[nodiscard]] virtual Engine::Event<>& RewardedInterstitialAdLoaded() = 0;
    [[nodiscard]] virtual Engine::Event<>& RewardedInterstitialAdShown() = 0;
    [[nodiscard]] virtual Engine::Event<>& RewardedInterstitialAdWatchedCompletely() = 0;
    [[nodiscard]] virtual Engine::Event<>& RewardedInterstitialAdOpen() = 0;
};

} // namespace Ads
