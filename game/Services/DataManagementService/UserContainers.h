#pragma once

#include "game/Services/DataManagementService/UserRecords.h"

// The containers of the saved progress, with the defaults of a new player.
namespace Services::DataManagementService {

using GoogleSheets::GoogleSheetsSettings::BoosterData;

class BoosterDataContainer : public ContainerGeneric<BoosterData, BoosterType> {
public:
    BoosterDataContainer() {
        Data = {{BoosterType::Hint, 3}, {BoosterType::Undo, 3}, {BoosterType::Shuffle, 3}};
    }
};

class PropertyDataContainer : public ContainerGeneric<PropertyData, PropertyType> {
public:
    PropertyDataContainer() {
        Data = {{PropertyType::Level, 1}, {PropertyType::Coins, 100}, {PropertyType::PiggyBank, 0}};
    }
};

// Filled by the sizing at start-up, one record per level.
class LevelMapDataContainer : public ListContainer<LevelMapData> {};

class VariablesDataContainer : public ListContainer<VariablesData> {
public:
    VariablesDataContainer() {
        Data = {{true, VariablesDataType::Sound},           {true, VariablesDataType::Music},
                {true, VariablesDataType::Vibration},       {false, VariablesDataType::Rated},
                {false, VariablesDataType::TutorialPassed}, {false, static_cast<VariablesDataType>(5)},
                {false, static_cast<VariablesDataType>(6)}, {false, VariablesDataType::GetFirstGift}};
    }
};

// Filled by the sizing at start-up, one record per day.
class DailyRewardDataContainer : public ListContainer<DailyRewardData> {};

class AchievementsDataContainer : public ListContainer<AchievementsData> {
public:
    AchievementsDataContainer() {
        for (int type = 0; type < AchievementsTypeCount; ++type) {
            Data.emplace_back(static_cast<AchievementsType>(type));
        }
    }
};

// The player's saved progress: the six containers above, in this order.
class UserDatabase : public ContainerHelper<IContainer> {
public:
    UserDatabase();

    // Appends level records up to count; never shortens the list.
    void SetLevels(int count);
    // Appends day records up to count; never shortens the list.
    void SetDailyRewards(int count);
    // Sets an achievement's goal while it has none yet.
    void SetAchievement(AchievementsType type, std::int32_t goalValue);
};

} // namespace Services::DataManagementService
