#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/Containers.h"

#include <vector>

// The containers of the game's tables, in the order the configuration holds them.
namespace Services::DataManagementService {

// A table of the configuration: its rows, given by the import tool.
template <class TRow>
class TableContainer : public Container {
public:
    TableContainer() = default;
    explicit TableContainer(std::vector<TRow> data) : Data(std::move(data)) {}
    std::vector<TRow> Data;
};

class DailyRewardContainer : public TableContainer<GoogleSheets::GoogleSheetsSettings::DailyRewardParams> {
public:
    using TableContainer::TableContainer;
};

class LevelDataContainer : public TableContainer<GoogleSheets::GoogleSheetsSettings::LevelParams> {
public:
    using TableContainer::TableContainer;
};

// The level table of the second complexity branch.
class LevelBranchBDataContainer : public TableContainer<GoogleSheets::GoogleSheetsSettings::LevelParams> {
public:
    using TableContainer::TableContainer;
};

class AchievementsContainer : public TableContainer<GoogleSheets::GoogleSheetsSettings::AchievementsParams> {
public:
    using TableContainer::TableContainer;
};

class StarsRewardContainer : public TableContainer<GoogleSheets::GoogleSheetsSettings::StarsRewardParams> {
public:
    using TableContainer::TableContainer;
};

// The game's tables: the five containers above, filled by the import tool.
class ConfigDatabase : public ContainerHelper<IContainer> {};

} // namespace Services::DataManagementService
