#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/FirstFailWindow": the card of a lost level with the reason, the offer to continue
// for a rewarded advert, and restart and home side by side.
UIManagement::UIWindows::Factory::WindowTemplate RegisterFirstFailWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
