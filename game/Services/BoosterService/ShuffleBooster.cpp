/*
 * Rethrows the field's items through the game logic, then takes one from the stock and advances
 * the shuffle achievement. With an empty stock the use ends at the shop and the field is
 * untouched. The achievements service is taken from the global container at construction, not
 * passed in.
 */
#include "game/Services/BoosterService/ShuffleBooster.h"

#include "game/Services/AllServices.h"

namespace Services::BoosterService {

ShuffleBooster::ShuffleBooster(
    ServicePtr<IGameLogic> gameLogic, ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : Booster(DataManagementService::BoosterType::Shuffle, windowsService, globalDatabaseService),
      _gameLogic(gameLogic),
      _achievementService(AllServices::Container().Single<AchievementsService::IAchievementsService>()) {}

void ShuffleBooster::UseBooster() {
    if (OpenShopWhenOutOfStock()) {
        return;
    }
    _gameLogic->SetRandomPosition();
    Spend();
    _achievementService->IncreaseAchievementProgress(DataManagementService::AchievementsType::UseShuffle, 1);
}

} // namespace Services::BoosterService
