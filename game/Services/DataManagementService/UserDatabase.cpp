/*
 * Builds the saved progress with a new player's defaults and grows it to fit the tables. The
 * sizing methods need their container to be in the database; UserDatabaseProvider::InitAfterLoad
 * adds one that a loaded file lacks.
 */
#include "engine/core/Log.h"
#include "game/Services/DataManagementService/UserContainers.h"

#include <string>

namespace Services::DataManagementService {

UserDatabase::UserDatabase() {
    dataContainers.push_back(std::make_unique<BoosterDataContainer>());
    dataContainers.push_back(std::make_unique<PropertyDataContainer>());
    dataContainers.push_back(std::make_unique<LevelMapDataContainer>());
    dataContainers.push_back(std::make_unique<VariablesDataContainer>());
    dataContainers.push_back(std::make_unique<DailyRewardDataContainer>());
    dataContainers.push_back(std::make_unique<AchievementsDataContainer>());
}

void UserDatabase::SetLevels(int count) {
    auto& levels = GetContainer<LevelMapDataContainer>()->Data;
    while (static_cast<int>(levels.size()) < count) {
        // IDs start at 1 and follow the position: with 3 records and a count of 5, levels 4 and 5
        // are added with 0 stars. Existing records keep their stars.
        levels.emplace_back(static_cast<std::int32_t>(levels.size()) + 1, 0);
    }
}

void UserDatabase::SetDailyRewards(int count) {
    auto& days = GetContainer<DailyRewardDataContainer>()->Data;
    while (static_cast<int>(days.size()) < count) {
        days.emplace_back(static_cast<std::int32_t>(days.size()) + 1);
    }
}

void UserDatabase::SetAchievement(AchievementsType type, std::int32_t goalValue) {
    for (AchievementsData& achievement : GetContainer<AchievementsDataContainer>()->Data) {
        if (achievement.type == type) {
            // 0 means no goal yet. A goal already saved is kept, so repeating this at each start
            // does not reset it.
            if (achievement.goalValue == 0) {
                achievement.goalValue = goalValue;
            }
            return;
        }
    }
    Engine::Debug::LogError("No achievement record of type " + std::string(ToString(type)));
}

} // namespace Services::DataManagementService
