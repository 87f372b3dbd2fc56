/*
 * Declares the tap handler, which keeps the ray, hit and selected object of its latest cast as
 * members. Its collaborators all arrive through the constructor, so Initialization has nothing to
 * do.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/InputService/IInputService.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace Services::InputService {

// A tap reaches only the items free on the field (layer 8), at most 100 units from the camera.
class InputService final : public IInputService {
public:
    static constexpr float MaxDistance = 100.0F;
    // A bit mask, not a layer number: 1 shifted left by 8 is 256. Passing 8 itself would select
    // layer 3, since 8 is 1 shifted left by 3.
    static constexpr int LayerMask = 256;

    InputService(ServicePtr<CollectService::ICollector> modelCollectorService,
                 ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                 ServicePtr<ModelHoldersService::IHolder> holderService);

    void Initialization() override {}
    void Click(const Engine::Camera& camera) override;

    // The object the last tap hit.
    [[nodiscard]] Engine::Ref<Engine::GameObject> SelectedObject() const { return _selectedObject; }

private:
    Engine::Ray _ray;
    // Filled by the raycast and read only after it reports a hit.
    Engine::RaycastHit _hitData;
    Engine::Ref<Engine::GameObject> _selectedObject;
    ServicePtr<CollectService::ICollector> _modelCollectorService;
    ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    ServicePtr<ModelHoldersService::IHolder> _holderService;
};

} // namespace Services::InputService
