#pragma once

#include "engine/core/Event.h"

namespace Ads {

// What a rewarded adapter tells the rest of the game, on the main thread.
class IRewardedAdEventsProvider {
public:
    virtual ~IRewardedAdEventsProvider() = default;
    [[nodiscard]] virtual Engine::Event<>& RewardedAdLoaded() = 0;
    [[nodiscard]] virtual Engine::Event<>& RewardedAdShown() = 0;
    [[nodiscard]] virtual Engine::Event<>& RewardedAdWatchedCompletely() = 0;
};

} // namespace Ads
