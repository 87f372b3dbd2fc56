/*
 * Declares the state that runs a level through the level logic, the collector and the holder,
 * taking the level number from the user database at each entry.
 */
#pragma once

#include "game/Services/ServicePtr.h"
#include "game/States/IExitableState.h"

namespace Services {
class IGameLogic;
}
namespace Services::CollectService {
class ICollector;
}
namespace Services::ModelHoldersService {
class IHolder;
}
namespace Services::DataManagementService {
class IGlobalDatabaseService;
}

namespace States {

class GameStateMachine;

// Plays the current level; leaving it clears the board.
class GameLoopState : public IState {
public:
    // The services must already be registered when this is called; the state machine ensures it by
    // constructing BootstrapState first.
    GameLoopState(
        GameStateMachine& stateMachine, Services::ServicePtr<Services::CollectService::ICollector> collector,
        Services::ServicePtr<Services::IGameLogic> gameLogic,
        Services::ServicePtr<Services::ModelHoldersService::IHolder> holder,
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Enter() override;
    void Exit() override;

private:
    GameStateMachine& _stateMachine;
    // Shared with the rest of the game, so the attempt's data outlives this state object's Exit()
    // unless Exit() clears it explicitly.
    Services::ServicePtr<Services::CollectService::ICollector> _collector;
    Services::ServicePtr<Services::IGameLogic> _gameLogic;
    Services::ServicePtr<Services::ModelHoldersService::IHolder> _holder;
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
};

} // namespace States
