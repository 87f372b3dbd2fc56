#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

#include <string_view>

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

inline constexpr std::string_view AddCellWindowPath = "UIManagement/Windows/AddCellWindow";

// The extra cell's offer in the game's look: a white card with its title and text, the row's end with the
// eighth cell and its ten minutes, the advert button and the close button. Registers it and returns its entry
// of the window list.
UIManagement::UIWindows::Factory::WindowTemplate RegisterAddCellWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
