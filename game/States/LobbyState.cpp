#include "game/States/LobbyState.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Application/SceneLoader.h"
#include "game/Factory/IMenuFactory.h"
#include "game/GameLogic/Lobby/LobbyScene.h"
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"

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
    if (auto* lobby = _lobby ? _lobby->GetComponent<GameLogic::LobbyScene>() : nullptr) {
        lobby->Construct(_stateMachine, _windowsService, _globalDatabaseService, _loadingType);
    }
    // The listener survives scene changes, so one made on an earlier visit is still there: it is wired again
    // rather than joined by another, which would pile up an object and a back-key handler per visit.
    using UIManagement::UIWindows::Windows::EscapeButtonListener;
    auto* listener = Engine::FindObjectOfType<EscapeButtonListener>();
    if (!listener) {
        listener = &Engine::GameObject::Create("EscapeButtonListener").AddComponent<EscapeButtonListener>();
    }
    listener->Construct(_windowsService, _waitingScreenService);
}

} // namespace States
