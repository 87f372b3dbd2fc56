#include "game/Services/BoosterService/UndoBooster.h"

#include "engine/core/Log.h"
#include "game/GameLogic/Model.h"

#include <array>

namespace Services::BoosterService {

UndoBooster::UndoBooster(ServicePtr<CollectService::ICollector> modelCollector,
                         ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                         ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : Booster(DataManagementService::BoosterType::Undo, windowsService, globalDatabaseService),
      _modelCollector(modelCollector) {}

void UndoBooster::UseBooster() {
    if (OpenShopWhenOutOfStock()) {
        return;
    }
    // A matched item still in its cell is on its way out: taking it back would put a dying item on the field.
    if (!_modelCollector->IsSettled()) {
        Engine::Debug::Log("Undo: the row is not settled");
        return;
    }
    const Engine::Ref<::GameLogic::Model> model = _modelCollector->ReturnLastModelInQueue();
    if (!model) {
        return;
    }
    model->ReturnModel();
    const std::array returned{model};
    _modelCollector->RemoveModels(returned);
    Spend();
}

} // namespace Services::BoosterService
