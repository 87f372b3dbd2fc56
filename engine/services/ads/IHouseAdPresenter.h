#pragma once

#include <cstdint>
#include <functional>

namespace Engine::AdNetwork {

enum class HouseAdFormat : std::uint8_t { Interstitial, Rewarded, RewardedInterstitial };

// One showing of a house advert.
struct HouseAdPage {
    HouseAdFormat format = HouseAdFormat::Interstitial;
    int creative = 0;              // counts up with every showing, so that the adverts take turns
    double closeButtonDelay = 0.0; // seconds until the page may be closed
    double rewardDuration = 0.0;   // rewarded formats: seconds the countdown runs before the reward is earned
};

// What the page reports, on the main thread and never from inside Present.
struct HouseAdPageEvents {
    std::function<void()> rewardEarned; // the countdown of a rewarded page has reached its end
    std::function<void()> closed;       // the page is gone, however it ended
};

// Draws the house network's full-screen pages over the game. The game supplies it, in its own look.
class IHouseAdPresenter {
public:
    virtual ~IHouseAdPresenter() = default;
    // Main thread. Shows the page over everything; false when it cannot be shown.
    virtual bool Present(const HouseAdPage& page, HouseAdPageEvents events) = 0;
};

} // namespace Engine::AdNetwork
