#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/ExitGameWindow": a card asking whether to quit, with the home emblem, and the yes and
// no buttons side by side.
UIManagement::UIWindows::Factory::WindowTemplate RegisterExitGameWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
