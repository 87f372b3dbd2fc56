#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/SecondFailWindow": the card of a level lost again, with only restart and home.
UIManagement::UIWindows::Factory::WindowTemplate RegisterSecondFailWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
