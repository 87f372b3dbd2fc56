#pragma once

#include "game/GoogleSheets/ImportError.h"
#include "game/Services/DataManagementService/Containers.h"
#include "game/Services/DataManagementService/ProgressTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <tl/expected.hpp>
#include <vector>

// The records of the game's tables, as the designers' spreadsheet defines them.
namespace GoogleSheets::GoogleSheetsSettings {

// Base of every imported record.
class SerializableGroup {
public:
    virtual ~SerializableGroup() = default;
};

// An imported record: one row of a sheet.
class Params : public SerializableGroup {
public:
    using Result = tl::expected<void, CellError>;

    // Fills the record from the cells its reader takes from one row, in the reader's column order,
    // and logs the row's values. A cell that does not convert is reported by its index in `args`.
    virtual Result SetValues(std::span<const std::string> args) = 0;
};

// A booster and an amount: a stock in the progress, a reward in the tables.
class BoosterData
    : public Services::DataManagementService::DataHelper<Services::DataManagementService::BoosterType> {
public:
    using DataHelper::DataHelper;
};

// One level.
class LevelParams : public Params {
public:
    Result SetValues(std::span<const std::string> args) override;

    std::string levelId;                         // the level number as text
    std::int32_t itemsTypeCount = 0;             // how many kinds the level draws from itemsId
    std::vector<std::string> itemsId;            // the kinds the level may use
    std::vector<std::string> newItemsAfterLevel; // the kinds the level introduces
    float pigProbability = 0.0F;                 // chance of piggy-bank coins in the level
};

// One day of the daily reward cycle.
class DailyRewardParams : public Params {
public:
    Result SetValues(std::span<const std::string> args) override;

    std::int32_t day = 0;
    std::int32_t coins = 0;
    std::vector<BoosterData> boostersRewards;
};

// One step of the end-level star reward.
class StarsRewardParams : public Params {
public:
    Result SetValues(std::span<const std::string> args) override;

    std::int32_t id = 0;
    std::int32_t coins = 0;
    std::vector<BoosterData> boostersRewards;
};

// One achievement with its successive goals and their coin rewards.
class AchievementsParams : public Params {
public:
    Result SetValues(std::span<const std::string> args) override;

    std::int32_t id = 0;
    std::vector<std::int32_t> goalValues;
    std::vector<std::int32_t> coinRewards;
    Services::DataManagementService::AchievementsType achievementsType{};
};

} // namespace GoogleSheets::GoogleSheetsSettings
