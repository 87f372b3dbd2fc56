/*
 * Declares the state that leads into the level, entered with a text payload. The scene loader, the
 * factories and the services come in through the constructor and stay with the state, so entering
 * it again needs no new wiring. Leaving it does nothing, because Exit is empty.
 */
#pragma once

#include "game/Services/ServicePtr.h"
#include "game/States/IExitableState.h"
#include "game/States/LoadingScene.h"

#include <string>

namespace Infrastructure {
// Forward declarations are enough in this header, since the class names these types only by
// reference or inside a ServicePtr.
class SceneLoader;
}
namespace Factory {
class IGameFactory;
class IHolderFactory;
class IMenuFactory;
} // namespace Factory
namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace Services::DataManagementService {
class IGlobalDatabaseService;
}

namespace States {

class GameStateMachine;

// Loads the game scene, builds the level HUD and the holder cells, then starts the level.
class LoadLevelState : public IPayloadedState<std::string> {
public:
    static constexpr const char* GameScene = "Game";

    LoadLevelState(
        GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
        Services::ServicePtr<Factory::IGameFactory> gameFactory,
        Services::ServicePtr<Factory::IHolderFactory> holderFactory,
        Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
        Services::ServicePtr<Factory::IMenuFactory> menuFactory,
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Enter(std::string payload) override;
    void Exit() override {}

private:
    void OnLoaded();

    // Plain references, so the state machine and the scene loader must both outlive this state.
    GameStateMachine& _stateMachine;
    Infrastructure::SceneLoader& _sceneLoader;
    Services::ServicePtr<Factory::IGameFactory> _gameFactory;
    Services::ServicePtr<Factory::IHolderFactory> _holderFactory;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<Factory::IMenuFactory> _menuFactory;
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    // Starts as Bootstrap, so it has a defined value before anything is assigned.
    LoadingScene _loadSceneType = LoadingScene::Bootstrap;
};

} // namespace States
