/*
 * Hands the window's rows to the achievement service when the window is constructed, and moves
 * four counters on through that same service.
 */
#include "game/UIManagement/GameWindows/AchievementWindow.h"

#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AllServices.h"
#include "game/UILogic/Achievements/AchievementEntity.h"

namespace UIManagement::GameWindows {

using Services::DataManagementService::AchievementsType;

void AchievementWindow::OnConstruct() {
    _achievementService = _services->Single<Services::AchievementsService::IAchievementsService>();
    std::vector<Engine::Ref<Services::AchievementsService::IAchievementEntity>> rows;
    rows.reserve(achievementEntities.size());
    for (const auto& row : achievementEntities) {
        // The service knows rows only by its own interface, so each reference is converted, in the
        // window's order.
        rows.emplace_back(row.Get());
    }
    _achievementService->SetupEntities(std::move(rows));
}

// Uses the service that OnConstruct fetched, so it must not run earlier.
void AchievementWindow::IncreaseCollectItems() {
    for (const AchievementsType type : {AchievementsType::GetNewItems, AchievementsType::CollectItems,
                                        AchievementsType::SpendCoins, AchievementsType::GetStars}) {
        _achievementService->IncreaseAchievementProgress(type, CollectItemsStep);
    }
}

} // namespace UIManagement::GameWindows
