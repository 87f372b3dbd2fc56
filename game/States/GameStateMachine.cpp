/*
 * Builds the five states once and keeps them for the machine's lifetime, so a state's fields
 * survive from one visit to the next. Each is stored under its own type, which is how Enter()
 * finds it. No state is active after construction: the first Enter() finds no active state and
 * skips the Exit() call.
 */
#include "game/States/GameStateMachine.h"

#include "game/Factory/IGameFactory.h"
#include "game/Factory/IHolderFactory.h"
#include "game/Factory/IMenuFactory.h"
#include "game/Services/AllServices.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/States/BootstrapState.h"
#include "game/States/GameLoopState.h"
#include "game/States/LevelMapState.h"
#include "game/States/LoadLevelState.h"
#include "game/States/LobbyState.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"

namespace States {

using Factory::IGameFactory;
using Factory::IHolderFactory;
using Factory::IMenuFactory;
using Services::IGameLogic;
using Services::CollectService::ICollector;
using Services::DataManagementService::IGlobalDatabaseService;
using Services::ModelHoldersService::IHolder;
using UIManagement::UIWindows::IWindowsService;
using UIManagement::WaitingScreen::IWaitingScreenService;

// BootstrapState comes first: its constructor registers the services that the other states take.
GameStateMachine::GameStateMachine(Infrastructure::SceneLoader& sceneLoader, Services::AllServices& services,
                                   Infrastructure::ICoroutineRunner& runner) {
    // The machine passes itself on while its map is still empty. The states and the services built
    // here may keep the reference, but entering a state now would throw std::out_of_range from the
    // lookup.
    Add(std::make_unique<BootstrapState>(*this, sceneLoader, services, runner));
    // Single() is called here and not on entry, so whatever a state takes must be registered by
    // the end of BootstrapState's constructor.
    Add(std::make_unique<LobbyState>(
        *this, sceneLoader, services.Single<IMenuFactory>(), services.Single<IWindowsService>(),
        services.Single<IWaitingScreenService>(), services.Single<IGlobalDatabaseService>()));
    Add(std::make_unique<LevelMapState>(*this, sceneLoader, services.Single<IMenuFactory>(),
                                        services.Single<IWindowsService>(),
                                        services.Single<IGlobalDatabaseService>()));
    Add(std::make_unique<LoadLevelState>(*this, sceneLoader, services.Single<IGameFactory>(),
                                         services.Single<IHolderFactory>(),
                                         services.Single<IWindowsService>(), services.Single<IMenuFactory>(),
                                         services.Single<IGlobalDatabaseService>()));
    // Add() uses emplace, so a second state of a type already in the map would be dropped, not
    // replace the first.
    Add(std::make_unique<GameLoopState>(*this, services.Single<ICollector>(), services.Single<IGameLogic>(),
                                        services.Single<IHolder>(),
                                        services.Single<IGlobalDatabaseService>()));
}

// Destroys the states without calling Exit() on the active one.
GameStateMachine::~GameStateMachine() = default;

} // namespace States
