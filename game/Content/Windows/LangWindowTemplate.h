#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/LangWindow": a card with one row per language (its flag, its own name and a check
// mark on the chosen one) and the close button on the corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterLangWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
