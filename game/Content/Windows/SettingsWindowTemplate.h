#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/SettingsWindow": a card with the music, sound and vibration switches, the language
// row with the current language's flag and name, the other games and rate buttons, feedback and privacy, and
// the close button on the corner. Every text follows a change of language at once.
UIManagement::UIWindows::Factory::WindowTemplate RegisterSettingsWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
