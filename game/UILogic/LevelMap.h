#pragma once

#include "engine/core/Component.h"

namespace UILogic {

// The component of the level map overlay ("Hud/LevelMap"), by which the menu factory finds the overlay's
// map. The map itself, its level buttons and its Construct come with the level map's screen.
class LevelMap : public Engine::Component {};

} // namespace UILogic
