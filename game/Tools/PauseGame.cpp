/*
 * Ties GamePause to the component's enable and disable callbacks.
 */
#include "game/Tools/PauseGame.h"

#include "game/Tools/GamePause.h"

namespace Tools {

void PauseGame::OnEnable() {
    GamePause::Pause();
}

void PauseGame::OnDisable() {
    GamePause::UnPause();
}

} // namespace Tools
