#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo render`: the renderer on its own. A walled floor seen from above, lit by a warm sun, with
// bright primitives of different shapes casting shadows; a card across the top with text in two scripts and
// sprites; and a marker that goes wherever the floor is clicked or tapped. The same scene runs headless.
class RenderDemo {
public:
    static constexpr std::string_view SceneName = "RenderDemo";

    static void Register(Engine::Scenes& scenes);
    // Builds the scene's objects in the active scene.
    static void Build();
};

} // namespace Demos
