#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/DailyRewardWindow": the ladder's steps as tiles in rows of three (a last step alone
// spans the row), each with its day, its rewards and a background per state; below them the two claim
// buttons, or the countdown to the next step.
UIManagement::UIWindows::Factory::WindowTemplate RegisterDailyRewardWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
