/*
 * Declares the state behind the level map, which keeps the services it was given and passes them
 * on once the scene has loaded.
 */
#pragma once

#include "game/Services/ServicePtr.h"
#include "game/States/IExitableState.h"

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
namespace Services::DataManagementService {
class IGlobalDatabaseService;
}

namespace States {

class GameStateMachine;

// Loads the level map and builds its overlay.
class LevelMapState : public IPayloadedState<std::string> {
public:
    // Must match the name under which the scene loader knows the scene.
    static constexpr const char* LevelMapScene = "LevelMap";

    LevelMapState(
        GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
        Services::ServicePtr<Factory::IMenuFactory> menuFactory,
        Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Enter(std::string payload) override;
    // Empty because this state starts no routines of its own that would need stopping.
    void Exit() override {}

private:
    // Runs as the loader's callback, which captures this state by pointer; the state machine must
    // therefore outlive a pending load.
    void OnLoaded();

    GameStateMachine& _stateMachine;
    Infrastructure::SceneLoader& _sceneLoader;
    Services::ServicePtr<Factory::IMenuFactory> _menuFactory;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
};

} // namespace States
