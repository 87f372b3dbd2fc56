#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/PiggyBankWindow": a card with the big piggy, what filling it is about, the coins a
// full bank pays, the fill bar with "content/1500", the break button and the close button on the corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterPiggyBankWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
