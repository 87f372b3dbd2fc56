#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/RateOurGameWindow": a card with a star, the request's text, the rate button and the
// close button on the corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterRateOurGameWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
