/*
 * Checks each frame for a press of button 0 and passes it on as a click with a camera. Awake looks
 * up the camera and both services; Update then drops any press that belongs to the UI.
 */
#include "game/GameLogic/SelectItem.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Services/AllServices.h"

namespace GameLogic {

void SelectItem::Awake() {
    _camera = Engine::Camera::WithTag(GameplayCameraTag);
    auto& services = Services::AllServices::Container();
    _inputService = services.Single<Services::InputService::IInputService>();
    _windowsService = services.Single<UIManagement::UIWindows::IWindowsService>();
}

void SelectItem::Update() {
    if (!Engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // With no current event system the press is dropped too, since nothing can tell whether it
    // landed on the UI.
    if (!events || events->IsPointerOverGameObject() || _windowsService->TopmostWindow()) {
        return;
    }
    if (!_camera) {
        // The scene's cameras may be made after this component.
        _camera = Engine::Camera::WithTag(GameplayCameraTag);
    }
    _inputService->Click(_camera.Value());
}

} // namespace GameLogic
