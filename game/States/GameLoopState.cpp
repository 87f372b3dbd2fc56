/*
 * Starts and ends one attempt at a level. Enter() starts building the models as a routine owned by
 * the level logic, then sets the timer and the holders without waiting for that routine to finish.
 * Exit() undoes this, and the machine also calls it when the state is entered again, so a restart
 * begins from a cleared board.
 */
#include "game/States/GameLoopState.h"

#include "engine/core/Log.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"

#include <string>

namespace States {

GameLoopState::GameLoopState(
    GameStateMachine& stateMachine, Services::ServicePtr<Services::CollectService::ICollector> collector,
    Services::ServicePtr<Services::IGameLogic> gameLogic,
    Services::ServicePtr<Services::ModelHoldersService::IHolder> holder,
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _stateMachine(stateMachine), _collector(collector), _gameLogic(gameLogic), _holder(holder),
      _globalDatabaseService(globalDatabaseService) {}

void GameLoopState::Enter() {
    Engine::Debug::Log("Enter GameLoopState");
    const int level = _globalDatabaseService->UserDatabase().CurrentLevel();
    // The attempt's routines belong to the level logic; leaving the level or restarting it stops them.
    _gameLogic->Routines().Start(_gameLogic->CreateModels(std::to_string(level), false));
    _gameLogic->SetTimer();
    _holder->SetModelsHolders();
}

void GameLoopState::Exit() {
    // Has to come first: a CreateModels() routine still running could otherwise add models to the
    // board while it is being cleared.
    _gameLogic->Routines().StopAll();
    _collector->ResetCollectedModels();
    _gameLogic->ClearModels();
    _holder->CleanModelHolders();
}

} // namespace States
