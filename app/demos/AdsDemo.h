#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo ads`: the game's advert services over the house ad network, on their own. One button asks
// for an interstitial as the game does when the player moves on from the fifth level (the pacing is set up to
// make one due each time), another for a rewarded advert; a card shows which adverts have loaded and how many
// rewards were paid. `--ads` sets how the network behaves. The demo logs "probe NAME X Y" for its buttons and
// the advert's close button (pixels from the bottom left), "advert shown FORMAT", "advert closed", "reward
// paid N" and "interstitial done", for the window tests.
class AdsDemo {
public:
    static constexpr std::string_view SceneName = "AdsDemo";

    static void Register(Engine::Scenes& scenes);
    static void Build();
};

} // namespace Demos
