/*
 * Opens the level map in two steps: Enter() asks for the scene, and the loader's callback creates
 * the map and hands it what it needs. The payload is ignored, so the map opens the same way
 * wherever the player comes from.
 */
#include "game/States/LevelMapState.h"

#include "engine/core/Log.h"
#include "game/Application/SceneLoader.h"
#include "game/Factory/IMenuFactory.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/UILogic/LevelMap.h"

namespace States {

LevelMapState::LevelMapState(
    GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
    Services::ServicePtr<Factory::IMenuFactory> menuFactory,
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _menuFactory(menuFactory),
      _windowsService(windowsService), _globalDatabaseService(globalDatabaseService) {}

void LevelMapState::Enter(std::string /*payload*/) {
    _sceneLoader.Load(
        LevelMapScene, [this] { OnLoaded(); }, true);
}

void LevelMapState::OnLoaded() {
    Engine::Debug::Log("OnLoaded");
    _menuFactory->CreateLevelMap();
    // The factory may have no map to give, in which case Construct() is skipped. The user data is
    // fetched at this moment, so the map gets the current one.
    if (const Engine::Ref<UILogic::LevelMap> map = _menuFactory->LevelMap()) {
        map->Construct(_stateMachine, _sceneLoader, _windowsService, _globalDatabaseService->UserDatabase());
    }
}

} // namespace States
