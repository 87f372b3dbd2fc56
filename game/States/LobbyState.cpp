#include "game/States/LobbyState.h"

#include "game/Application/SceneLoader.h"
#include "game/Factory/IMenuFactory.h"

namespace States {

LobbyState::LobbyState(
    GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
    Services::ServicePtr<Factory::IMenuFactory> menuFactory,
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
    Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> waitingScreenService,
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _menuFactory(menuFactory),
      _windowsService(windowsService), _waitingScreenService(waitingScreenService),
      _globalDatabaseService(globalDatabaseService) {}

void LobbyState::Enter(std::string payload) {
    _loadingType = ParseLoadingScene(payload);
    _sceneLoader.Load(
        LobbyScene, [this] { OnLoaded(); }, _loadingType != LoadingScene::Bootstrap);
}

void LobbyState::OnLoaded() {
    _menuFactory->CreateLobby();
    _lobby = _menuFactory->Lobby();
    // The lobby's own component and the back-key listener are wired here once they are part of the game.
}

} // namespace States
