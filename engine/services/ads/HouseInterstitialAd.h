#pragma once

#include "engine/services/ads/HouseFullScreenAd.h"
#include "engine/services/ads/IInterstitialAd.h"

namespace Engine::AdNetwork {

// A house interstitial: its page may be closed once the close button has appeared.
using HouseInterstitialAd = HouseFullScreenAd<IInterstitialAd, HouseAdFormat::Interstitial>;

} // namespace Engine::AdNetwork
