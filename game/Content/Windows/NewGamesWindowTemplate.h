#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/NewGamesWindow": a card with the offer's title and text over two slots, each a large
// picture of one of the maker's other games with its title under it, and the close button on the corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterNewGamesWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
