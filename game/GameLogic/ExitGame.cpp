#include "game/GameLogic/ExitGame.h"

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/UIManagement/GameWindows/ExitGameWindow.h"
#include "game/UIManagement/GameWindows/PauseWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace GameLogic {

using UIManagement::GameWindows::ExitGameWindow;
using UIManagement::GameWindows::PauseWindow;

void ExitGame::Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                         States::GameStateMachine& stateMachine) {
    _windowsService = windowsService;
    _stateMachine = &stateMachine;
}

void ExitGame::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        OnBack();
    }
}

void ExitGame::OnBack() {
    const std::string& scene = Engine::SceneManager::GetActiveScene().Name();
    const bool noWindow = !_windowsService->TopmostWindow();
    if (scene == "Lobby") {
        if (noWindow) {
            _windowsService->OpenInCurrentLayer<ExitGameWindow>();
        }
    } else if (scene == "LevelMap") {
        if (noWindow) {
            _stateMachine->Enter<States::LobbyState, std::string>("LevelMap");
        }
    } else if (scene == "Game") {
        if (noWindow) {
            _windowsService->OpenInCurrentLayer<PauseWindow>();
        } else if (_windowsService->TopmostWindow()->ClosableFromUser()) {
            // The window's own back action: a window may have more to do than close.
            _windowsService->TopmostWindow()->BackClick();
        }
    }
}

} // namespace GameLogic
