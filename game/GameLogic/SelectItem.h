#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Services/InputService/IInputService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace Engine {
class Camera;
}

namespace GameLogic {

// The game scene's tap detector: a press of the primary pointer that reaches no UI element, while no window
// is open, goes to the input service with the gameplay camera.
class SelectItem final : public Engine::Component {
public:
    static constexpr const char* GameplayCameraTag = "GameplayCamera";

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    Services::ServicePtr<Services::InputService::IInputService> _inputService;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
};

} // namespace GameLogic
