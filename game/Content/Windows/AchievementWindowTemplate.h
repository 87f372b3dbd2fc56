#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/AchievementWindow": a tall card with a scroll list of one row per achievement (its
// title and what it counts, a bar with "value/goal", the claim button with the reward's coins, and the green
// check that pops in when it is completed), and the close button on the card's corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterAchievementWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
