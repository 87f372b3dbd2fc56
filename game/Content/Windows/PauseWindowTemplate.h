#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/PauseWindow": a card with the music, sound and vibration switches, the continue
// button, a "?" button for how to play, and restart and home side by side at the bottom. The window stops
// the game's clock while it is shown.
UIManagement::UIWindows::Factory::WindowTemplate RegisterPauseWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
