#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <string>
#include <typeinfo>
#include <vector>

// The ranges of the designers' workbook that hold the game's tables, one reader per table.
namespace GoogleSheets::GoogleSheetsSettings {

// A reader of one range whose rows all become TRecord, taking the given columns.
template <class TRecord>
class TableReader : public ReaderParams {
public:
    TableReader(std::string sheet, std::string fromCell, std::string toCell, std::vector<std::size_t> columns)
        : _sheet(std::move(sheet)), _fromCell(std::move(fromCell)), _toCell(std::move(toCell)),
          _columns(std::move(columns)) {}

    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return _fromCell; }
    [[nodiscard]] std::string ToCell() const override { return _toCell; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override {
        return {ReadSetupEntry{typeid(TRecord), _columns}};
    }

private:
    std::string _sheet;
    std::string _fromCell;
    std::string _toCell;
    std::vector<std::size_t> _columns;
};

class DailyRewardReader : public TableReader<DailyRewardParams> {
public:
    DailyRewardReader() : TableReader("DailyReward", "A2", "E8", {0, 1, 2, 3, 4}) {}
};

class LevelDataReader : public TableReader<LevelParams> {
public:
    LevelDataReader() : TableReader("Levels", "A2", "E109", {0, 1, 2, 3, 4}) {}
};

// The level table of the second complexity branch.
class LevelBranchBDataReader : public TableReader<LevelParams> {
public:
    LevelBranchBDataReader() : TableReader("Levels(branchB)", "A2", "E109", {0, 1, 2, 3, 4}) {}
};

class AchievementsReader : public TableReader<AchievementsParams> {
public:
    AchievementsReader() : TableReader("Achivments", "A2", "C10", {0, 1, 2}) {}
};

class StarsRewardReader : public TableReader<StarsRewardParams> {
public:
    StarsRewardReader() : TableReader("StarsReward", "A2", "E9", {0, 1, 2, 3, 4}) {}
};

} // namespace GoogleSheets::GoogleSheetsSettings
