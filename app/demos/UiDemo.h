#pragma once

#include <string_view>

namespace Engine {
class Scenes;
}

namespace Demos {

// `korvane --demo ui`: a gallery of the game's look on its warm background: cards, buttons in their normal,
// pressed and disabled states, every icon (some with count badges), switches, a slider, a progress bar and a
// list of 50 levels that scrolls, with text in English and Russian. The "Taps" button counts its clicks and
// changes colour with each. At the start it logs where the parts are on the screen ("probe NAME X Y",
// "probe-rect NAME X Y W H", pixels from the bottom left) for the window tests, and each tap as
// "gallery-tap N". Escape, or the close button, ends it. The same scene runs headless.
class UiDemo {
public:
    static constexpr std::string_view SceneName = "UiDemo";

    static void Register(Engine::Scenes& scenes);
    static void Build();
};

} // namespace Demos
