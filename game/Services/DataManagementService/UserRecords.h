#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/Containers.h"
#include "game/Services/DataManagementService/ProgressTypes.h"

#include <cstdint>

// The records of the player's saved progress.
namespace Services::DataManagementService {

class PropertyData : public DataHelper<PropertyType> {
public:
    using DataHelper::DataHelper;
};

// One level of the map: its number and the stars of its last completion (0: not completed yet).
class LevelMapData {
public:
    LevelMapData() = default;
    LevelMapData(std::int32_t levelID, std::int32_t starsCount) : levelID(levelID), starsCount(starsCount) {}
    std::int32_t levelID = 0;
    std::int32_t starsCount = 0;
};

class VariablesData {
public:
    VariablesData() = default;
    VariablesData(bool value, VariablesDataType type) : value(value), type(type) {}
    bool value = false;
    VariablesDataType type{};
};

// One day of the daily reward ladder.
class DailyRewardData {
public:
    DailyRewardData() = default;
    explicit DailyRewardData(std::int32_t dayID) : DayID(dayID) {}
    std::int32_t DayID = 0;
    std::int32_t claimCount = 0;
    DailyRewardEnumState RewardEnumState = DailyRewardEnumState::NotClaimed;
};

// Progress towards one achievement.
class AchievementsData {
public:
    AchievementsData() = default;
    explicit AchievementsData(AchievementsType type) : type(type) {}

    // Adds progress; reaching the goal makes the reward claimable unless it is all done.
    void IncreaseValue(std::int32_t amount) {
        value += amount;
        if (value >= goalValue && status != AchievementsStatus::Finished) {
            status = AchievementsStatus::ReadyToClaim;
        }
    }

    std::int32_t value = 0;
    std::int32_t goalIndex = 0;
    std::int32_t goalValue = 0;
    AchievementsType type{};
    AchievementsStatus status = AchievementsStatus::NotStart;
};

} // namespace Services::DataManagementService
