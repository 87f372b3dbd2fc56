#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo win` and `korvane --demo fail`: the game itself on a first launch, straight into level 1,
// whose end comes early once its items have fallen. `win` wins it with three stars while the stars-bonus
// bar is one level short of its first gift, so the win window shows its stars flying into the bar, the
// gift box opening and the gift; `fail` lets its time run out, which opens the first fail window with the
// offer to continue. The demo logs "level end" with the frame it happened in.
class LevelEndDemo {
public:
    static constexpr std::string_view WinScene = "LevelEndDemo/Win";
    static constexpr std::string_view FailScene = "LevelEndDemo/Fail";

    static void RegisterWin(Engine::Scenes& scenes);
    static void RegisterFail(Engine::Scenes& scenes);
};

} // namespace Demos
