#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/WinLevelWindow": the card of a won level with its three star slots, the gift box over
// the stars-bonus bar, the gift's items with the double button in the bar's place, the next-level button,
// and fireworks over everything.
UIManagement::UIWindows::Factory::WindowTemplate RegisterWinLevelWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
