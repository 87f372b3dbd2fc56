/*
 * Builds the scene loader and the state machine over one shared service container and one
 * coroutine runner.
 */
#include "game/Application/Game.h"

#include "game/Application/SceneLoader.h"
#include "game/Services/AllServices.h"
#include "game/States/GameStateMachine.h"

namespace Infrastructure {

// The state machine is given a reference to the loader, so _sceneLoader must stay declared first:
// built first, destroyed last.
Game::Game(ICoroutineRunner& runner)
    : _sceneLoader(std::make_unique<SceneLoader>(runner, Services::AllServices::Container())),
      _stateMachine(std::make_unique<States::GameStateMachine>(*_sceneLoader,
                                                               Services::AllServices::Container(), runner)) {}

Game::~Game() = default;

} // namespace Infrastructure
