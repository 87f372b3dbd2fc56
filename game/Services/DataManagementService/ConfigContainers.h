#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/Containers.h"

#include <vector>

// The containers of the game's tables, in the order the configuration holds them.
namespace Services::DataManagementService {

class DailyRewardContainer : public Container {
public:
    DailyRewardContainer() = default;
    explicit DailyRewardContainer(std::vector<GoogleSheets::GoogleSheetsSettings::DailyRewardParams> data)
        : Data(std::move(data)) {}
    std::vector<GoogleSheets::GoogleSheetsSettings::DailyRewardParams> Data;
};

class LevelDataContainer : public Container {
public:
    LevelDataContainer() = default;
    explicit LevelDataContainer(std::vector<GoogleSheets::GoogleSheetsSettings::LevelParams> data)
        : Data(std::move(data)) {}
    std::vector<GoogleSheets::GoogleSheetsSettings::LevelParams> Data;
};

// The level table of the second complexity branch.
class LevelBranchBDataContainer : public Container {
public:
    LevelBranchBDataContainer() = default;
    explicit LevelBranchBDataContainer(std::vector<GoogleSheets::GoogleSheetsSettings::LevelParams> data)
        : Data(std::move(data)) {}
    std::vector<GoogleSheets::GoogleSheetsSettings::LevelParams> Data;
};

class AchievementsContainer : public Container {
public:
    AchievementsContainer() = default;
    explicit AchievementsContainer(std::vector<GoogleSheets::GoogleSheetsSettings::AchievementsParams> data)
        : Data(std::move(data)) {}
    std::vector<GoogleSheets::GoogleSheetsSettings::AchievementsParams> Data;
};

class StarsRewardContainer : public Container {
public:
    StarsRewardContainer() = default;
    explicit StarsRewardContainer(std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams> data)
        : Data(std::move(data)) {}
    std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams> Data;
};

// The game's tables: the five containers above, filled by the import tool.
class ConfigDatabase : public ContainerHelper<IContainer> {};

} // namespace Services::DataManagementService
