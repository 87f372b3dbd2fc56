/*
 * Sets the time scale to 0 or back to 1, without counting nested pauses.
 */
#include "game/Tools/GamePause.h"

#include "engine/core/Time.h"

namespace Tools {

void GamePause::Pause() {
    Engine::Time::SetTimeScale(0.0F);
}

void GamePause::UnPause() {
    Engine::Time::SetTimeScale(1.0F);
}

} // namespace Tools
