#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo windows`: the window framework on its own, with the game's real UI services. A menu of
// buttons opens windows with each of the five animations (each window opens the next one in a higher layer
// or in its own place), a window the player may not close, a window with a payload, a window shown once per
// data folder, and the waiting screen (a close button after 2 s, closing by itself after 10 s); a button
// stops game time, which only the punch animation and the waiting screen's delays follow. The back key
// closes the topmost window. Windows log "opened NAME" and "closed NAME", and where their parts are
// ("probe", "probe-rect", pixels from the bottom left), for the window tests.
class WindowsDemo {
public:
    static constexpr std::string_view SceneName = "WindowsDemo";

    static void Register(Engine::Scenes& scenes);
    // Registers the demo's templates and builds the scene's objects in the active scene.
    static void Build();
};

} // namespace Demos
