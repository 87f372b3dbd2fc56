#pragma once

#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace Services::FirebaseService {
class IInterstitialLogger;
}

namespace Ads {

class IInterstitialAdEventsProvider;
class IRewardedAdEventsProvider;

// Passes the adapters' shown events on: each opened interstitial to the analytics, with the whole seconds of
// game time since the previous one (0 for the first of the run); the rewarded events to the log only.
class AdsAnalyticsSender {
public:
    AdsAnalyticsSender(IRewardedAdEventsProvider& rewardedAdsEvents,
                       IInterstitialAdEventsProvider& interstitialAdEvents,
                       Services::FirebaseService::IInterstitialLogger& interstitialLogger);

    void Initialize();
    void Cleanup();

private:
    void SendInterstitialShownEvent();

    IRewardedAdEventsProvider& _rewardedAdsEvents;
    IInterstitialAdEventsProvider& _interstitialAdEvents;
    Services::FirebaseService::IInterstitialLogger& _interstitialLogger;
    std::optional<double> _lastInterstitialTime;
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace Ads
