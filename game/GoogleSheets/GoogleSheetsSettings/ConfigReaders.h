#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <string>
#include <typeinfo>
#include <vector>

// The ranges of the designers' workbook that hold the game's tables, one reader per table.
namespace GoogleSheets::GoogleSheetsSettings {

// The header of a sheet: the names of its columns in row 1, as the design sheet in design/ has them
// (the build imports design/, so the two cannot drift apart); and what most likely put a cell right
// of them.
struct SheetHeader {
    std::vector<std::string> names;
    std::string extraCellHint;
};

// A number typed with a comma splits into two cells in a CSV file.
inline const std::string NumberCommaHint = "a comma inside a number? write 1500 or 0.6";

inline SheetHeader RewardHeader(std::string numberName) {
    return {{std::move(numberName), "coins", "Undo", "Hint", "Shuffle"}, NumberCommaHint};
}

inline const SheetHeader LevelHeader{
    {"levelId", "itemsTypeCount", "itemsId", "newItemsAfterLevel", "pigProbability"},
    NumberCommaHint + ", and put a list of kinds in double quotes: \"Apple_01,Banana_01\""};

// A reader of one range whose rows all become TRecord, taking the given columns.
template <class TRecord>
class TableReader : public ReaderParams {
public:
    TableReader(std::string sheet, std::string fromCell, std::string toCell, std::vector<std::size_t> columns,
                SheetHeader header)
        : _sheet(std::move(sheet)), _fromCell(std::move(fromCell)), _toCell(std::move(toCell)),
          _columns(std::move(columns)), _header(std::move(header)) {}

    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return _fromCell; }
    [[nodiscard]] std::string ToCell() const override { return _toCell; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override {
        return {ReadSetupEntry{typeid(TRecord), _columns}};
    }
    [[nodiscard]] std::vector<std::string> Header() const override { return _header.names; }
    [[nodiscard]] std::string ExtraCellHint() const override { return _header.extraCellHint; }

private:
    std::string _sheet;
    std::string _fromCell;
    std::string _toCell;
    std::vector<std::size_t> _columns;
    SheetHeader _header;
};

class DailyRewardReader : public TableReader<DailyRewardParams> {
public:
    DailyRewardReader() : TableReader("DailyReward", "A2", "E8", {0, 1, 2, 3, 4}, RewardHeader("day")) {}
};

class LevelDataReader : public TableReader<LevelParams> {
public:
    LevelDataReader() : TableReader("Levels", "A2", "E109", {0, 1, 2, 3, 4}, LevelHeader) {}
};

// The level table of the second complexity branch.
class LevelBranchBDataReader : public TableReader<LevelParams> {
public:
    LevelBranchBDataReader() : TableReader("Levels(branchB)", "A2", "E109", {0, 1, 2, 3, 4}, LevelHeader) {}
};

class AchievementsReader : public TableReader<AchievementsParams> {
public:
    AchievementsReader()
        : TableReader("Achivments", "A2", "C10", {0, 1, 2},
                      {{"id", "goalValues", "coinRewards"},
                       NumberCommaHint + ", and join a ladder with '/': 10/25/50"}) {}
};

class StarsRewardReader : public TableReader<StarsRewardParams> {
public:
    StarsRewardReader() : TableReader("StarsReward", "A2", "E9", {0, 1, 2, 3, 4}, RewardHeader("id")) {}
};

} // namespace GoogleSheets::GoogleSheetsSettings
