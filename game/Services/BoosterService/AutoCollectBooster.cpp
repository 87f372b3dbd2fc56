/*
 * Picks the items that complete a triple, feeds them to the collector and then charges for the
 * use. The checks run from stock to settled row to free cells, and each one that fails returns
 * before Spend, so stock and achievement progress change only after items were handed over.
 */
#include "game/Services/BoosterService/AutoCollectBooster.h"

#include "engine/core/Log.h"
#include "game/GameLogic/Model.h"
#include "game/Services/AllServices.h"

namespace Services::BoosterService {

using DataManagementService::AchievementsType;

AutoCollectBooster::AutoCollectBooster(
    ServicePtr<CollectService::ICollector> modelCollector,
    ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService, ServicePtr<IGameLogic> gameLogic,
    ServicePtr<ModelHoldersService::IHolder> holder,
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : Booster(DataManagementService::BoosterType::Hint, windowsService, globalDatabaseService),
      _modelCollector(modelCollector), _gameLogic(gameLogic), _holder(holder),
      _achievementService(AllServices::Container().Single<AchievementsService::IAchievementsService>()) {}

void AutoCollectBooster::UseBooster() {
    if (OpenShopWhenOutOfStock()) {
        return;
    }
    // While a triple is leaving, its kind still counts as a pair in the row: completing it would add nothing.
    if (!_modelCollector->IsSettled()) {
        Engine::Debug::Log("AutoCollect: the row is not settled");
        return;
    }
    std::vector<Engine::Ref<::GameLogic::Model>> models;
    // No key, or an empty one, means there is no kind to complete, so a whole triple is taken from
    // the board.
    if (const auto key = _modelCollector->CheckEqualSelectedModels(); !key || key->empty()) {
        models = _gameLogic->ReturnThreeModel();
    } else {
        // A pair in the row needs 3 - 2 = 1 more item and a single one needs 3 - 1 = 2; that many
        // cells must be free.
        const int need = MaxCountToDelete - static_cast<int>(_modelCollector->ReturnModelsByKey(*key).size());
        if (_holder->CountOfFreeHolders() < need) {
            Engine::Debug::Log("NO SPACE");
            return;
        }
        models = _gameLogic->FindEqualModelByKey(*key, need);
    }
    // An emptied board has nothing left to collect.
    if (models.empty()) {
        return;
    }
    Collect(models);
    Spend();
    _achievementService->IncreaseAchievementProgress(AchievementsType::UseHint, 1);
}

void AutoCollectBooster::Collect(std::span<const Engine::Ref<::GameLogic::Model>> models) {
    for (const auto& model : models) {
        // An item that no longer exists is skipped.
        if (model) {
            _modelCollector->Add(*model);
        }
    }
}

} // namespace Services::BoosterService
