/*
 * Turns the text cells of one sheet row into a typed record, or into a CellError that says which
 * argument does not fit. Each SetValues converts its cells through shared helpers, which split
 * list cells, read the reward columns and attach the argument's index to an error.
 * GoogleSheetExtansion::SetParams passes the cells in the order of the reader's columns and maps
 * the index back to a cell name, so an index must count arguments, not sheet columns. It also
 * drops the record on an error, so a partly filled one is not kept. An accepted row is logged as
 * one line.
 */
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"

#include "engine/core/Log.h"
#include "game/GoogleSheets/CellValues.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <set>

namespace GoogleSheets::GoogleSheetsSettings {

namespace {

using Services::DataManagementService::AchievementsType;
using Services::DataManagementService::AchievementsTypeCount;
using Services::DataManagementService::BoosterType;

// The converters report what is wrong with a text but not where it stood; this adds the position.
// For a reader that starts at A2 and takes columns 0 to 4, argument 2 of the fourth row is
// reported as cell C5.
template <class T>
tl::expected<T, CellError> At(std::size_t argument, tl::expected<T, std::string> value) {
    if (!value) {
        return tl::unexpected(CellError{argument, std::move(value.error())});
    }
    return std::move(*value);
}

// A separator is added only once there is text before it, so an empty first piece would get none.
// ItemNames refuses empty names, so the lists joined here do not contain one.
std::string Joined(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (const auto& piece : pieces) {
        if (!text.empty()) {
            text += separator;
        }
        text += piece;
    }
    return text;
}

std::string Joined(const std::vector<std::int32_t>& values) {
    std::string text;
    for (const auto value : values) {
        if (!text.empty()) {
            text += '/';
        }
        text += std::to_string(value);
    }
    return text;
}

// Item kind names split at commas, each without the spaces around it; an empty name would be a kind
// that cannot be loaded.
tl::expected<std::vector<std::string>, std::string> ItemNames(std::string_view cell, bool dropZeros) {
    // Trimming has to come first: " 0" equals "0" only without its space, and a blank piece counts
    // as empty only then. With `dropZeros`, "0" gives an empty list and "Apple_01, 0" gives just
    // Apple_01; without it, "0" stays as a name.
    auto pieces = CellValues::Split(cell, ',');
    for (auto& piece : pieces) {
        piece = std::string(CellValues::Trim(piece));
    }
    if (dropZeros) {
        std::erase(pieces, "0");
    }
    if (std::any_of(pieces.begin(), pieces.end(), [](const std::string& piece) { return piece.empty(); })) {
        std::string reason = dropZeros ? "expected item kinds separated by commas, or 0"
                                       : "expected item kinds separated by commas";
        reason += ", found '";
        reason += cell;
        reason += '\'';
        return tl::unexpected(reason);
    }
    return pieces;
}

// Keeps the steps in cell order, since goals and rewards are later paired by position: "10/25/50"
// gives 10, 25, 50. One bad piece refuses the whole cell, and the message quotes the full cell so
// that it can be found in the sheet.
tl::expected<std::vector<std::int32_t>, std::string> Ladder(std::string_view cell) {
    std::vector<std::int32_t> values;
    for (const auto& piece : CellValues::Split(cell, '/')) {
        const auto value = CellValues::ToCount(piece);
        if (!value) {
            std::string reason = "expected whole numbers separated by '/', found '";
            reason += cell;
            reason += '\'';
            return tl::unexpected(reason);
        }
        values.push_back(*value);
    }
    return values;
}

// Columns B to E of a reward row: coins, then the Undo, Hint and Shuffle amounts; only the boosters
// actually given become rewards.
Params::Result ReadReward(std::span<const std::string> args, std::int32_t& coins,
                          std::vector<BoosterData>& boosters) {
    // Argument 0 is the row's number, which ReadRewardRow handles, so reading starts at 1. The
    // arguments must reach index 4; that caller asserts there are five.
    const auto value = At(1, CellValues::ToCount(args[1]));
    if (!value) {
        return tl::unexpected(value.error());
    }
    coins = *value;
    boosters.clear();
    // The order must match the booster columns in RewardHeader, because type `i` takes its amount
    // from argument 2 + i: Hint is at 1 and reads argument 3.
    constexpr std::array Types{BoosterType::Undo, BoosterType::Hint, BoosterType::Shuffle};
    for (std::size_t i = 0; i < Types.size(); ++i) {
        const auto amount = At(2 + i, CellValues::ToCount(args[2 + i]));
        if (!amount) {
            return tl::unexpected(amount.error());
        }
        if (*amount != 0) {
            boosters.emplace_back(Types[i], *amount);
        }
    }
    return {};
}

// Each booster brings its own leading space, which is why the caller's label ends in a bare colon.
// An empty list adds nothing.
std::string BoostersText(const std::vector<BoosterData>& boosters) {
    std::string text;
    for (const auto& booster : boosters) {
        text += ' ';
        text += Services::DataManagementService::ToString(booster.type);
        text += ' ';
        text += std::to_string(booster.value);
    }
    return text;
}

} // namespace

// Cells are converted from left to right, but the kind count is compared with the list only after
// all have been converted, as it needs the names from argument 2. A row with too high a count and
// an unreadable probability therefore reports the probability.
Params::Result LevelParams::SetValues(std::span<const std::string> args) {
    assert(args.size() == 5);
    // Levels are looked up by their number as decimal text ("12"), so the id is kept in that form: a
    // blank id, " 12" or "012" would be a level no one can reach.
    const auto number = CellValues::ToInt(args[0]);
    if (!number || *number < 1) {
        std::string reason = "expected the level number, found '";
        reason += args[0];
        reason += '\'';
        return tl::unexpected(CellError{0, reason});
    }
    levelId = std::to_string(*number);
    auto count = At(1, CellValues::ToInt(args[1]));
    if (!count) {
        return tl::unexpected(count.error());
    }
    auto items = At(2, ItemNames(args[2], false));
    if (!items) {
        return tl::unexpected(items.error());
    }
    // A 0 in this cell stands for no new items, so zeros are dropped and the list may end up
    // empty. The list of kinds above has no such form.
    auto newItems = At(3, ItemNames(args[3], true));
    if (!newItems) {
        return tl::unexpected(newItems.error());
    }
    auto probability = At(4, CellValues::ToProbability(args[4]));
    if (!probability) {
        return tl::unexpected(probability.error());
    }
    // The level draws this many different kinds from its list, so the list must hold them.
    const auto kinds = static_cast<std::int32_t>(std::set<std::string>(items->begin(), items->end()).size());
    // Repeats do not count: "Apple_01,Banana_01,Apple_01" holds 2 different kinds, so a count of 3
    // is refused although three names are listed. The error points at the count, not at the list.
    if (*count < 1 || *count > kinds) {
        std::string reason = "expected a number of kinds from 1 to ";
        reason += std::to_string(kinds);
        reason += " (the different kinds listed), found '";
        reason += args[1];
        reason += '\'';
        return tl::unexpected(CellError{1, reason});
    }
    itemsTypeCount = *count;
    // The list is stored as it was given, repeats included; the set above served only for
    // counting.
    itemsId = std::move(*items);
    newItemsAfterLevel = std::move(*newItems);
    pigProbability = *probability;
    std::string line = "LevelParams levelId: ";
    line += levelId;
    line += ", itemsTypeCount: ";
    line += std::to_string(itemsTypeCount);
    line += ", itemsId: ";
    line += Joined(itemsId, ',');
    line += ", newItemsAfterLevel: ";
    line += Joined(newItemsAfterLevel, ',');
    line += ", pigProbability: ";
    line += CellValues::FloatText(pigProbability);
    Engine::Debug::Log(line);
    return {};
}

namespace {

// A reward row: its number (day or step) in the first cell, then the coins and the boosters; logged as
// "<Class> <numberName>: n, coins: c, boostersRewards: ...".
Params::Result ReadRewardRow(std::span<const std::string> args, std::string_view className,
                             std::string_view numberName, std::int32_t& number, std::int32_t& coins,
                             std::vector<BoosterData>& boosters) {
    assert(args.size() == 5);
    // Converted first so that the leftmost bad cell is the one reported, but stored only after the
    // reward has been read. Whether the days follow one another is a question across rows, which
    // GoogleSheetsParser checks later.
    const auto value = At(0, CellValues::ToInt(args[0]));
    if (!value) {
        return tl::unexpected(value.error());
    }
    if (auto reward = ReadReward(args, coins, boosters); !reward) {
        return reward;
    }
    number = *value;
    std::string line(className);
    line += ' ';
    line += numberName;
    line += ": ";
    line += std::to_string(number);
    line += ", coins: ";
    line += std::to_string(coins);
    line += ", boostersRewards:";
    line += BoostersText(boosters);
    Engine::Debug::Log(line);
    return {};
}

} // namespace

Params::Result DailyRewardParams::SetValues(std::span<const std::string> args) {
    // Lends its own fields by reference for ReadRewardRow to fill; the two names passed serve only
    // the log line.
    return ReadRewardRow(args, "DailyRewardParams", "day", day, coins, boostersRewards);
}

Params::Result StarsRewardParams::SetValues(std::span<const std::string> args) {
    return ReadRewardRow(args, "StarsRewardParams", "id", id, coins, boostersRewards);
}

Params::Result AchievementsParams::SetValues(std::span<const std::string> args) {
    assert(args.size() == 3);
    const auto value = At(0, CellValues::ToInt(args[0]));
    if (!value) {
        return tl::unexpected(value.error());
    }
    // The id names the achievement's kind: id 1 is the first kind.
    if (*value < 1 || *value > AchievementsTypeCount) {
        std::string reason = "expected an achievement id from 1 to ";
        reason += std::to_string(AchievementsTypeCount);
        reason += ", found '";
        reason += args[0];
        reason += '\'';
        return tl::unexpected(CellError{0, reason});
    }
    auto goals = At(1, Ladder(args[1]));
    if (!goals) {
        return tl::unexpected(goals.error());
    }
    auto rewards = At(2, Ladder(args[2]));
    if (!rewards) {
        return tl::unexpected(rewards.error());
    }
    // Goal and reward belong together by position, so the ladders must be equally long: goals
    // "10/25/50" with rewards "100/200" are 3 against 2 and refused, with the error on the rewards
    // cell.
    if (rewards->size() != goals->size()) {
        std::string reason = "expected ";
        reason += std::to_string(goals->size());
        reason += " coin rewards, one per goal, found '";
        reason += args[2];
        reason += '\'';
        return tl::unexpected(CellError{2, reason});
    }
    // Fields are set only from here on, after all three cells have passed, so a refused row leaves
    // this record unchanged.
    id = *value;
    goalValues = std::move(*goals);
    coinRewards = std::move(*rewards);
    // The range check above keeps this cast within the kinds: id 1 becomes value 0, and the
    // highest id becomes AchievementsTypeCount - 1.
    achievementsType = static_cast<AchievementsType>(id - 1);
    std::string line = "AchievementsParams id: ";
    line += std::to_string(id);
    line += ", goalValues: ";
    line += Joined(goalValues);
    line += ", coinRewards: ";
    line += Joined(coinRewards);
    line += ", ";
    line += Services::DataManagementService::ToString(achievementsType);
    Engine::Debug::Log(line);
    return {};
}

} // namespace GoogleSheets::GoogleSheetsSettings
