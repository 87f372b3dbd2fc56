#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo catalog`: every item kind once, held still in a grid on the field under the game's camera,
// lit from straight above without shadows, so a sheet of them can be compared kind by kind. Logs each
// kind's place on the screen as "cell KEY X Y HALF" (pixels from the bottom left).
class CatalogDemo {
public:
    static constexpr std::string_view SceneName = "CatalogDemo";
    static void Register(Engine::Scenes& scenes);
    static void Build();
};

} // namespace Demos
