/*
 * Rumbles the first attached game controller that is able to. HasVibrator and Vibrate both go
 * through FindController, which keeps an opened controller until it is unplugged and then searches
 * again, so a gamepad plugged in later is picked up by the next call. The search depends on the
 * constructor having started SDL's subsystem.
 */
#include "engine/audio/GamepadVibrator.h"

#include "engine/core/Log.h"

namespace Engine {

GamepadVibrator::GamepadVibrator() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Vibration: no game controller support: ") + SDL_GetError());
        return;
    }
    _subsystemStarted = true;
}

GamepadVibrator::~GamepadVibrator() {
    // Closed before the subsystem quits, because the member's own destructor would run only after
    // this body.
    _controller.reset();
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        // SDL itself ends with its last subsystem, whoever started it.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

SDL_GameController* GamepadVibrator::FindController() {
    if (!_subsystemStarted) {
        return nullptr;
    }
    if (_controller && SDL_GameControllerGetAttached(_controller.get()) == SDL_TRUE) {
        return _controller.get();
    }
    _controller.reset();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) {
            continue;
        }
        // A candidate without rumble is closed again when this pointer goes out of scope, before
        // the next index is tried.
        std::unique_ptr<SDL_GameController, ControllerCloser> candidate(SDL_GameControllerOpen(index));
        if (candidate && SDL_GameControllerHasRumble(candidate.get()) == SDL_TRUE) {
            _controller = std::move(candidate);
            return _controller.get();
        }
    }
    return nullptr;
}

bool GamepadVibrator::HasVibrator() {
    return FindController() != nullptr;
}

void GamepadVibrator::Vibrate(int milliseconds) {
    SDL_GameController* controller = FindController();
    if (!controller || milliseconds <= 0) {
        return;
    }
    // SDL ends the rumble by itself once the time is up.
    SDL_GameControllerRumble(controller, LowFrequencyStrength, HighFrequencyStrength,
                             static_cast<Uint32>(milliseconds));
}

} // namespace Engine
