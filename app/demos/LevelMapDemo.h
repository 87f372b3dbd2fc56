#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo levelmap`: the game itself on a first launch, taken to the level map once level 1 has
// started, with levels 1 to 23 completed (three, one and two stars in turn), so the map opens scrolled up
// to level 24, the current one, with locked levels above it. The demo logs "level map" with the frame the
// map was entered in.
class LevelMapDemo {
public:
    static constexpr std::string_view SceneName = "LevelMapDemo";
    static constexpr int CompletedLevels = 23;

    static void Register(Engine::Scenes& scenes);
};

} // namespace Demos
