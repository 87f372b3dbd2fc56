/*
 * Tears down the current level and builds a level again without leaving the scene. Both public
 * calls stop the running routines, reset the collector and clear the models, then share Restart,
 * which reads the level number from the user's progress. Start must have run first, as it looks up
 * the services the other methods use.
 */
#include "game/GameLogic/ReloadScene.h"

#include "engine/core/Ref.h"
#include "game/Factory/IGameFactory.h"
#include "game/Services/AllServices.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"

#include <string>

namespace GameLogic {

using Services::DataManagementService::IGlobalDatabaseService;

void ReloadScene::Start() {
    _services = &Services::AllServices::Container();
    _gameLogic = _services->Single<Services::IGameLogic>();
    _gameFactory = _services->Single<Factory::IGameFactory>();
    _collector = _services->Single<Services::CollectService::ICollector>();
    _holder = _services->Single<Services::ModelHoldersService::IHolder>();
    _userDatabaseProvider = &_services->Single<IGlobalDatabaseService>()->UserDatabase();
}

void ReloadScene::ReloadLevel() {
    // The attempt that ends spawns nothing more into the next one's board.
    _gameLogic->Routines().StopAll();
    _collector->ResetCollectedModels();
    _gameLogic->ClearModels();
    Restart(true);
}

void ReloadScene::NextLevel() {
    _gameLogic->Routines().StopAll();
    _collector->ResetCollectedModels();
    _gameLogic->ClearModels();
    // The new number must be stored before Restart, which reads it back: at level 4 this sets 5,
    // and Restart then asks for level "5".
    auto& progress = UserProgress();
    progress.SetCurrentLevel(progress.CurrentLevel() + 1);
    Restart(false);
}

Services::DataManagementService::IUserDatabaseProvider& ReloadScene::UserProgress() const {
    if (!_userDatabaseProvider) {
        throw Engine::NullReferenceError("ReloadScene has no user progress: it has not started");
    }
    return *_userDatabaseProvider;
}

void ReloadScene::Restart(bool isReload) {
    // Creation is started on the same runner that StopAll clears, so a later reload also ends a
    // creation still in progress.
    _gameLogic->Routines().Start(
        _gameLogic->CreateModels(std::to_string(UserProgress().CurrentLevel()), isReload));
    _gameLogic->SetTimer();
    _holder->SetModelsHolders();
}

} // namespace GameLogic
