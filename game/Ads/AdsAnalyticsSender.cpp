/*
 * Connects advert events to their reports: Initialize subscribes, and Cleanup ends the
 * subscriptions by clearing their list. Only the interstitial handler keeps state, the time of the
 * previous opening, and Cleanup leaves that in place.
 */
#include "game/Ads/AdsAnalyticsSender.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Ads/Admob/IInterstitialAdEventsProvider.h"
#include "game/Ads/Admob/IRewardedAdEventsProvider.h"
#include "game/Services/FirebaseService/IInterstitialLogger.h"

#include <cmath>
#include <string>

namespace Ads {

using Engine::Debug;

AdsAnalyticsSender::AdsAnalyticsSender(IRewardedAdEventsProvider& rewardedAdsEvents,
                                       IInterstitialAdEventsProvider& interstitialAdEvents,
                                       Services::FirebaseService::IInterstitialLogger& interstitialLogger)
    : _rewardedAdsEvents(rewardedAdsEvents), _interstitialAdEvents(interstitialAdEvents),
      _interstitialLogger(interstitialLogger) {}

// Each call adds three more subscriptions, so calling it again without Cleanup in between would
// report every interstitial twice.
void AdsAnalyticsSender::Initialize() {
    _subscriptions.push_back(
        _interstitialAdEvents.InterstitialAdOpen().Subscribe([this] { SendInterstitialShownEvent(); }));
    _subscriptions.push_back(
        _rewardedAdsEvents.RewardedAdShown().Subscribe([] { Debug::Log("SendRewardedAdShownEvent"); }));
    _subscriptions.push_back(_rewardedAdsEvents.RewardedAdWatchedCompletely().Subscribe(
        [] { Debug::Log("SendRewardedWatchedEvent "); }));
}

void AdsAnalyticsSender::Cleanup() {
    _subscriptions.clear();
}

void AdsAnalyticsSender::SendInterstitialShownEvent() {
    const double now = Engine::TimeState::Current().ElapsedTime();
    // Rounds down to whole seconds: openings at 100.0 and 145.7 report 45. The previous time has
    // to be read here, before it is overwritten below.
    const int seconds =
        _lastInterstitialTime ? static_cast<int>(std::floor(now - *_lastInterstitialTime)) : 0;
    _lastInterstitialTime = now;
    Debug::Log("SendInterstitialShownEvent, timePassedFromLastShown " + std::to_string(seconds));
    _interstitialLogger.LogInterstitial(seconds);
}

} // namespace Ads
