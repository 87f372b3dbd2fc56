#include "game/GameLogic/Hud/Hud.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace GameLogic {

void Hud::Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                    States::GameStateMachine& stateMachine, Services::AllServices& services) {
    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        canvas->worldCamera = Engine::Camera::Main();
    }
    _windowsService = windowsService;
    _stateMachine = &stateMachine;
    _services = &services;
}

} // namespace GameLogic
