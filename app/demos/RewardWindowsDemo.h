#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo achievements` and `korvane --demo piggy`: the game itself on a first launch, straight into
// level 1, with progress seeded for the window shown. `achievements` opens the achievements' window over the
// level once its items have fallen, with one achievement claimable at its last goal (its claim finishes it:
// it shrinks, moves to the end of the list and grows back), one claimable twice over, one in progress, one
// completed before and the rest not started. `piggy` fills the piggy bank, so that the bank's window opens by
// itself at the level's start with its break button ready. The demo logs "demo window WINDOW" when its
// window is due.
class RewardWindowsDemo {
public:
    static constexpr std::string_view AchievementsScene = "RewardWindowsDemo/Achievements";
    static constexpr std::string_view PiggyScene = "RewardWindowsDemo/Piggy";

    static void RegisterAchievements(Engine::Scenes& scenes);
    static void RegisterPiggy(Engine::Scenes& scenes);
};

} // namespace Demos
