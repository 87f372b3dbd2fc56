#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/FreeCoinsWindow": a small card offering 15 coins for an advert, with its button and
// the close button on the corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterFreeCoinsWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
