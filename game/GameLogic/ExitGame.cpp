#include "game/GameLogic/ExitGame.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/UIManagement/GameWindows/ExitGameWindow.h"
#include "game/UIManagement/GameWindows/PauseWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"

#include <string>

namespace GameLogic {

using UIManagement::GameWindows::ExitGameWindow;
using UIManagement::GameWindows::PauseWindow;
using UIManagement::UIWindows::Windows::EscapeButtonListener;

void ExitGame::Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                         States::GameStateMachine& stateMachine) {
    _windowsService = windowsService;
    _stateMachine = &stateMachine;
}

// The lobby's listener, once there is one, hears the same press: one of the two acts on it, never both (a
// window it closed this frame must not leave this one to find none and open another or leave the scene).
void ExitGame::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        return;
    }
    auto* listener = Engine::FindObjectOfType<EscapeButtonListener>();
    if (listener && listener->PressTaken()) {
        return;
    }
    if (OnBack() && listener) {
        listener->TakePress();
    }
}

bool ExitGame::OnBack() {
    const std::string& scene = Engine::SceneManager::GetActiveScene().Name();
    const bool noWindow = !_windowsService->TopmostWindow();
    if (scene == "Lobby") {
        if (noWindow) {
            _windowsService->OpenInCurrentLayer<ExitGameWindow>();
            return true;
        }
    } else if (scene == "LevelMap") {
        if (noWindow) {
            _stateMachine->Enter<States::LobbyState, std::string>("LevelMap");
            return true;
        }
    } else if (scene == "Game") {
        if (noWindow) {
            _windowsService->OpenInCurrentLayer<PauseWindow>();
            return true;
        }
        if (_windowsService->TopmostWindow()->ClosableFromUser()) {
            // The window's own back action: a window may have more to do than close.
            _windowsService->TopmostWindow()->BackClick();
            return true;
        }
    }
    return false;
}

} // namespace GameLogic
