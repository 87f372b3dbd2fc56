#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"

#include <map>
#include <string>
#include <vector>

namespace Services::DataManagementService {

// Levels by key (the level number as text); the values are the table's rows.
using LevelTable = std::map<std::string, const GoogleSheets::GoogleSheetsSettings::LevelParams*, std::less<>>;

// The game's tables as the rest of the game reads them.
class IConfigDatabaseProvider {
public:
    virtual ~IConfigDatabaseProvider() = default;

    // The level table in force: that of the complexity branch stored now.
    [[nodiscard]] virtual const LevelTable& LevelDates() const = 0;
    [[nodiscard]] virtual const std::vector<GoogleSheets::GoogleSheetsSettings::AchievementsParams>&
    AchievementsConfig() const = 0;
    [[nodiscard]] virtual const std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams>&
    StarsRewardConfig() const = 0;
};

// The days of the daily reward cycle.
class IDailyRewardData {
public:
    virtual ~IDailyRewardData() = default;
    [[nodiscard]] virtual const std::vector<GoogleSheets::GoogleSheetsSettings::DailyRewardParams>&
    DailyRewardData() const = 0;
};

} // namespace Services::DataManagementService
