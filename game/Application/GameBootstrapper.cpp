/*
 * Starts the game once per process: the first Start builds Game, with this component as its
 * coroutine runner, and enters BootstrapState.
 */
#include "game/Application/GameBootstrapper.h"

#include "engine/core/World.h"
#include "game/Application/Game.h"
#include "game/States/BootstrapState.h"
#include "game/States/GameStateMachine.h"

namespace Infrastructure {

GameBootstrapper::GameBootstrapper() = default;
GameBootstrapper::~GameBootstrapper() = default;

void GameBootstrapper::Awake() {
    Engine::DontDestroyOnLoad(GetGameObject());
}

void GameBootstrapper::Start() {
    if (Initialized) {
        return;
    }
    // Set before the game is built, so if that throws, no later copy tries again.
    Initialized = true;
    _game = std::make_unique<Game>(*this);
    _game->StateMachine().Enter<States::BootstrapState>();
}

} // namespace Infrastructure
