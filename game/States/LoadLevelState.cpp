/*
 * Prepares a level and passes control on at once. Enter() loads the game scene, and its callback
 * creates the HUD and the model holders and then enters GameLoopState, so this state is active
 * only while the level is being set up.
 */
#include "game/States/LoadLevelState.h"

#include "engine/core/Log.h"
#include "game/Application/SceneLoader.h"
#include "game/Factory/IHolderFactory.h"
#include "game/Factory/IMenuFactory.h"
#include "game/States/GameLoopState.h"
#include "game/States/GameStateMachine.h"

namespace States {

using Engine::Debug;

LoadLevelState::LoadLevelState(
    GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
    Services::ServicePtr<Factory::IGameFactory> gameFactory,
    Services::ServicePtr<Factory::IHolderFactory> holderFactory,
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
    Services::ServicePtr<Factory::IMenuFactory> menuFactory,
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _gameFactory(gameFactory),
      _holderFactory(holderFactory), _windowsService(windowsService), _menuFactory(menuFactory),
      _globalDatabaseService(globalDatabaseService) {}

void LoadLevelState::Enter(std::string payload) {
    Debug::Log("HERE start Load " + payload);
    _loadSceneType = ParseLoadingScene(payload);
    // The last argument is false only when coming from Bootstrap: the scene then waits until
    // BootstrapState has initialised the services and calls SetAllowSceneActivation().
    _sceneLoader.Load(
        GameScene, [this] { OnLoaded(); }, _loadSceneType != LoadingScene::Bootstrap);
    Debug::Log("HERE finish Load");
}

void LoadLevelState::OnLoaded() {
    Debug::Log("HERE start CreateHud");
    _menuFactory->CreateHud(_windowsService);
    Debug::Log("HERE finish CreateHud");
    Debug::Log("HERE start CreateModelHolders");
    _holderFactory->CreateModelHolders();
    Debug::Log("HERE finish CreateModelHolders");
    Debug::Log("HERE start Enter<GameLoopState>");
    // Comes last because GameLoopState::Enter() calls SetModelsHolders() straight away, so the
    // holders must exist by then.
    _stateMachine.Enter<GameLoopState>();
    Debug::Log("HERE finish Enter<GameLoopState>");
}

} // namespace States
