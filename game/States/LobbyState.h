/*
 * Declares the state that opens the lobby in two steps. Enter parses the payload into _loadingType
 * and starts the scene load; OnLoaded runs from the loader's callback, creates the lobby and wires
 * its scene component and the back-key listener. The parsed origin has to be stored first, because
 * both the load call and the callback read it.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "game/Services/ServicePtr.h"
#include "game/States/IExitableState.h"
#include "game/States/LoadingScene.h"

#include <string>

namespace Infrastructure {
class SceneLoader;
}
namespace Factory {
class IMenuFactory;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UIManagement::WaitingScreen {
class IWaitingScreenService;
}
namespace Services::DataManagementService {
class IGlobalDatabaseService;
}

namespace States {

class GameStateMachine;

// Loads the lobby and builds its overlay.
class LobbyState : public IPayloadedState<std::string> {
public:
    static constexpr const char* LobbyScene = "Lobby";

    LobbyState(
        GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
        Services::ServicePtr<Factory::IMenuFactory> menuFactory,
        Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
        Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> waitingScreenService,
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    // An unknown name throws before any load begins. "Bootstrap" passes false as the loader's last
    // argument, "LevelMap" passes true.
    void Enter(std::string payload) override;
    void Exit() override {}

private:
    // Called through a lambda that captures this, so the state must still exist when the load
    // completes.
    void OnLoaded();

    GameStateMachine& _stateMachine;
    Infrastructure::SceneLoader& _sceneLoader;
    Services::ServicePtr<Factory::IMenuFactory> _menuFactory;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> _waitingScreenService;
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    Engine::Ref<Engine::GameObject> _lobby;
    LoadingScene _loadingType = LoadingScene::Bootstrap;
};

} // namespace States
