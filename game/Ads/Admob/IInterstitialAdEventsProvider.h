#pragma once

#include "engine/core/Event.h"

namespace Ads {

// What an interstitial adapter tells the rest of the game, on the main thread.
class IInterstitialAdEventsProvider {
public:
    virtual ~IInterstitialAdEventsProvider() = default;
    [[nodiscard]] virtual Engine::Event<>& InterstitialAdOpen() = 0;
};

} // namespace Ads
