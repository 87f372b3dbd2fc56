/*
 * Keeps the configuration tables of the current database ready for lookup. Each time
 * DatabaseProvider adopts a database it calls InitAfterLoad, which finds the containers, indexes
 * the level rows by id and stores pointers into the database's own lists. The rows are not copied,
 * so those the getters lead to live only until the next successful load.
 */
#include "game/Services/DataManagementService/ConfigDatabaseProvider.h"

#include "engine/core/Log.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/TypeName.h"
#include "game/Services/FirebaseService/RemoteConfigVariables.h"

#include <stdexcept>
#include <utility>

namespace Services::DataManagementService {

using GoogleSheets::GoogleSheetsSettings::LevelParams;

ConfigDatabaseProvider::ConfigDatabaseProvider() {
    // Binds the empty database the base class has just made, so the getters have lists to return
    // before Load runs.
    InitAfterLoad();
    Engine::StartupTrace::Mark("config loaded");
}

const LevelTable& ConfigDatabaseProvider::LevelDates() const {
    using Services::FirebaseService::RemoteConfigVariables;
    return RemoteConfigVariables::CurrentBranch::IsDefault() ? _levelDates : _levelBranchBDates;
}

// A configuration without one of its tables plays with that table empty rather than reach into nothing.
template <class TContainer>
TContainer& ConfigDatabaseProvider::Bound() {
    if (auto* container = Database().GetContainer<TContainer>()) {
        return *container;
    }
    auto fresh = std::make_unique<TContainer>();
    // Taken before the move: the unique_ptr changes hands, but the container stays at the same
    // address.
    TContainer& added = *fresh;
    Database().AddContainer(std::move(fresh));
    return added;
}

// Everything is bound into locals first: a table that fails leaves the provider on its previous database.
void ConfigDatabaseProvider::InitAfterLoad() {
    const auto* dailyRewardData = &Bound<DailyRewardContainer>().Data;
    LevelTable levelDates = MakeTable(Bound<LevelDataContainer>().Data, "Levels");
    LevelTable levelBranchBDates = MakeTable(Bound<LevelBranchBDataContainer>().Data, "Levels(branchB)");
    const auto* achievementsConfig = &Bound<AchievementsContainer>().Data;
    const auto* starsRewardConfig = &Bound<StarsRewardContainer>().Data;

    _dailyRewardData = dailyRewardData;
    _levelDates = std::move(levelDates);
    _levelBranchBDates = std::move(levelBranchBDates);
    _achievementsConfig = achievementsConfig;
    _starsRewardConfig = starsRewardConfig;
}

LevelTable ConfigDatabaseProvider::MakeTable(const std::vector<LevelParams>& rows,
                                             std::string_view tableName) {
    LevelTable table;
    for (const LevelParams& row : rows) {
        // The table holds the address of each row, so the list must not be resized afterwards. A
        // repeated id throws, and during a load Adopt then puts the previous database back.
        if (!table.emplace(row.levelId, &row).second) {
            throw std::invalid_argument("The level table " + std::string(tableName) + " has the level " +
                                        row.levelId + " twice");
        }
    }
    return table;
}

} // namespace Services::DataManagementService
