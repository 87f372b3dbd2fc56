/*
 * Pairs the window's rows with the saved records by position and with the configuration by
 * achievement type, then moves them into status order. Setup keeps the rows, so that a later
 * update can sort the same ones again. The target order is computed first; a routine then sends
 * the rows one by one to the end of their siblings, which leaves them in that order.
 */
#include "game/Services/AchievementsService/AchievementsFactory.h"

#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Services::AchievementsService {

using DataManagementService::AchievementsStatus;

AchievementsFactory::AchievementsFactory(
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
    IAchievementsService& achievementsService)
    : _globalDatabaseService(globalDatabaseService), _achievementsService(achievementsService) {}

void AchievementsFactory::SetupAchievementsEntities(
    std::vector<Engine::Ref<IAchievementEntity>> achievementEntities) {
    _achievementEntities = std::move(achievementEntities);
    auto& records = _globalDatabaseService->UserDatabase().AchievementsDates();
    const auto& config = _globalDatabaseService->ConfigDatabase().AchievementsConfig();
    for (std::size_t i = 0; i < _achievementEntities.size(); ++i) {
        // Row i takes record i, so the rows must come in the order of the records; a row beyond
        // the last record makes at() throw.
        auto& record = records.at(i);
        const auto params = std::find_if(config.begin(), config.end(), [&record](const auto& row) {
            return row.achievementsType == record.type;
        });
        if (params == config.end()) {
            throw std::out_of_range("No achievement row of the type " + std::string(ToString(record.type)));
        }
        _achievementEntities[i]->Construct(record, *params, _achievementsService);
    }
    UpdateAchievements();
}

void AchievementsFactory::UpdateAchievements() {
    _sorting.StopAll();
    _sorting.Start(Sort(SortedByStatus(_achievementEntities)));
}

std::vector<Engine::Ref<IAchievementEntity>>
AchievementsFactory::SortedByStatus(std::span<const Engine::Ref<IAchievementEntity>> rows) {
    static constexpr AchievementsStatus Order[] = {AchievementsStatus::ReadyToClaim,
                                                   AchievementsStatus::Progress, AchievementsStatus::NotStart,
                                                   AchievementsStatus::Finished};
    const auto rank = [](const Engine::Ref<IAchievementEntity>& row) {
        const auto status = std::find(std::begin(Order), std::end(Order), row->Status()) - std::begin(Order);
        // Doubling the status leaves room for the finishing flag: ready to claim ranks 0, finished
        // 6 and finished just now 7.
        return 2 * status + (row->FinishesNow() ? 1 : 0);
    };
    std::vector<Engine::Ref<IAchievementEntity>> sorted;
    // Empty references are left out here because rank() calls through each one.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(sorted),
                 [](const auto& row) { return bool(row); });
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return sorted;
}

// One row after another, each waiting for the previous, so that a row just finished shrinks in place
// before the rows behind it move.
Engine::Task<> AchievementsFactory::Sort(std::vector<Engine::Ref<IAchievementEntity>> rows) {
    for (const auto& row : rows) {
        // A row can be destroyed while an earlier one is awaited, so its reference is tested again
        // just before use.
        if (row) {
            co_await row->SetSiblingIndex();
        }
    }
}

} // namespace Services::AchievementsService
