#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/TutorialWindow": a titled card whose upper part is a swipe surface over the four
// pages (a triple of items into the cells, then the undo, hint and shuffle boosters, each with its text), the
// four page dots under it, the bottom text (how to win, or a swipe hint) and the play button.
UIManagement::UIWindows::Factory::WindowTemplate RegisterTutorialWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
