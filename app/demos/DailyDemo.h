#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo daily`: the daily reward on its own, with the game's services. On a fresh data folder the
// player is on the third day of the ladder (two steps claimed, the last claim 25 hours ago); a folder used
// before keeps what its earlier runs claimed (the progress is saved when the demo quits). The lobby's daily
// widget stands on the game's background and the daily reward window opens over it once the windows can.
// `--now` sets the clock. The demo logs "daily ready" or "daily waiting SECONDS" when the window has started,
// "daily claimed" after each claim, and "probe NAME X Y" (pixels from the bottom left) for commonClaim,
// doubleClaim, CloseButton and rewardButton, for the window tests.
class DailyDemo {
public:
    static constexpr std::string_view SceneName = "DailyDemo";

    static void Register(Engine::Scenes& scenes);
    static void Build();
};

} // namespace Demos
