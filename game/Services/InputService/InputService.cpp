/*
 * Turns a pointer position into a collected item or a fail window. Click casts a ray, looks for a
 * Model on the object hit, and asks the holder service for room before handing the item to the
 * collector.
 */
#include "game/Services/InputService/InputService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTrace.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/GameLogic/Model.h"
#include "game/UIManagement/GameWindows/FirstFailWindow.h"

namespace Services::InputService {

InputService::InputService(ServicePtr<CollectService::ICollector> modelCollectorService,
                           ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                           ServicePtr<ModelHoldersService::IHolder> holderService)
    : _modelCollectorService(modelCollectorService), _windowsService(windowsService),
      _holderService(holderService) {}

void InputService::Click(const Engine::Camera& camera) {
    _ray = camera.ScreenPointToRay(Engine::Input::MousePosition());
    // A miss returns before _selectedObject is touched, so the earlier selection remains, and a
    // tap beside the items never opens the fail window.
    if (!Engine::Physics::Raycast(_ray, MaxDistance, LayerMask, _hitData)) {
        return;
    }
    _selectedObject = _hitData.gameObject;
    // The layer alone does not prove that the object is an item, so one without a Model is
    // ignored.
    auto* model = _hitData.gameObject->GetComponent<::GameLogic::Model>();
    if (!model) {
        return;
    }
    Engine::StartupTrace::MarkFirstInput();
    // Asked before Add, so the collector is only called while an opened, empty cell exists.
    if (_holderService->CheckFreePlace()) {
        _modelCollectorService->Add(*model);
        return;
    }
    Engine::Debug::Log("no more place");
    Engine::Debug::Log("GAME OVER");
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::FirstFailWindow>(
        UIManagement::GameWindows::FirstFailWindowType::CellFail);
}

} // namespace Services::InputService
