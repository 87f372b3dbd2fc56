#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo physics`: the game's walled field with 60 items of the catalog dropped in from the spawn
// heights. A click or tap picks the topmost item under the pointer (a ray from the camera, items' layer
// only) and lifts it out with a sound; a shake (the S key on a desktop) throws the heap up.
class PhysicsDemo {
public:
    static constexpr std::string_view SceneName = "PhysicsDemo";
    static constexpr int ItemCount = 60;

    static void Register(Engine::Scenes& scenes);
    static void Build();
};

} // namespace Demos
