#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/ErrorWindow": a card with the error's title and text under a warning emblem, and the
// OK button.
UIManagement::UIWindows::Factory::WindowTemplate RegisterErrorWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
