/*
 * Checks that look at a table as a whole, run on records already read from it. Each check stops at
 * the first problem and uses CellOf to turn a position in the table back into a sheet address, so
 * the records must be in sheet order with none left out. LevelNumbers turns level ids into the
 * numbers that CheckNumbering compares, and RangeRows gives the size of a reader's range.
 */
#include "game/GoogleSheets/TableRules.h"

#include "game/GoogleSheets/A1Notation.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <map>

namespace GoogleSheets {

namespace {

using GoogleSheetsSettings::LevelParams;

// The cell of `column` in the table's row `index` (from 0).
std::string CellOf(const ReaderParams& reader, std::size_t index, std::size_t column = 0) {
    // The index may be one past the last record: for a row that is missing, the address is the
    // cell where it belongs.
    const auto from = A1Notation::ParseCell(reader.FromCell());
    assert(from && "a reader's corner cells are fixed in code");
    std::string where = reader.Sheet();
    where += '!';
    where += A1Notation::CellName(from->column + column, from->row + index);
    return where;
}

std::string Plural(std::string_view noun) {
    std::string plural(noun);
    plural += 's';
    return plural;
}

} // namespace

std::size_t TableRules::RangeRows(const ReaderParams& reader) {
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    assert(from && to && "a reader's corner cells are fixed in code");
    // Both corner rows belong to the range, hence the one added: A2:D109 holds 108 rows.
    return to->row - from->row + 1;
}

std::vector<std::int32_t> TableRules::LevelNumbers(std::span<const LevelParams> levels) {
    std::vector<std::int32_t> numbers;
    for (const LevelParams& level : levels) {
        // from_chars leaves the number alone when the text does not start with one or it does not
        // fit, so such an id becomes 0. Numbering starts at 1, so CheckNumbering then reports that
        // row.
        std::int32_t number = 0;
        std::from_chars(level.levelId.data(), level.levelId.data() + level.levelId.size(), number);
        numbers.push_back(number);
    }
    return numbers;
}

// Walks the numbers against their position plus one and reports the first that differs. Without a
// count an empty table passes; with one, a table that ends early fails too.
tl::expected<void, ImportError> TableRules::CheckNumbering(const ReaderParams& reader,
                                                           std::span<const std::int32_t> numbers,
                                                           std::string_view noun,
                                                           std::optional<std::size_t> count) {
    std::string rule = Plural(noun);
    rule += " go 1, 2, 3... in order without gaps";
    if (count) {
        rule = "the sheet holds the ";
        rule += Plural(noun);
        rule += " 1 to ";
        rule += std::to_string(*count);
        rule += ", in order";
    }
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const auto expected = static_cast<std::int32_t>(index + 1);
        if (numbers[index] == expected) {
            continue;
        }
        // Tells a misplaced row from a missing one. In 1, 3, 2 the 2 comes later, so the message
        // says level 2 was expected here; in 1, 3, 4 it does not, so level 2 is missing.
        const bool later = std::find(numbers.begin() + static_cast<std::ptrdiff_t>(index), numbers.end(),
                                     expected) != numbers.end();
        std::string reason;
        if (later) {
            reason = "expected ";
            reason += noun;
            reason += ' ';
            reason += std::to_string(expected);
            reason += " here, found ";
        } else {
            reason = noun;
            reason += ' ';
            reason += std::to_string(expected);
            reason += " is missing, found ";
        }
        reason += std::to_string(numbers[index]);
        reason += "; ";
        reason += rule;
        return tl::unexpected(ImportError::At(CellOf(reader, index), reason));
    }
    // The loop has shown that the numbers run from 1 to their size, so the next one is the first
    // missing. With 5 days out of 7, day 6 is reported, at the cell below day 5.
    if (count && numbers.size() < *count) {
        std::string reason(noun);
        reason += ' ';
        reason += std::to_string(numbers.size() + 1);
        reason += " is missing; ";
        reason += rule;
        return tl::unexpected(ImportError::At(CellOf(reader, numbers.size()), reason));
    }
    return {};
}

// Ids are compared as text, so "1" and "01" count as different here.
tl::expected<void, ImportError> TableRules::CheckUniqueLevels(const ReaderParams& reader,
                                                              std::span<const LevelParams> levels) {
    const auto from = A1Notation::ParseCell(reader.FromCell());
    std::map<std::string, std::size_t> seen;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        // The map holds the sheet row where each id was first seen. emplace leaves an existing
        // entry as it is, so at->second still names that first row when the id comes again.
        const auto [at, added] = seen.emplace(levels[index].levelId, from->row + index);
        if (!added) {
            std::string reason = "duplicate levelId '";
            reason += levels[index].levelId;
            reason += "', first in row ";
            reason += std::to_string(at->second);
            return tl::unexpected(ImportError::At(CellOf(reader, index), reason));
        }
    }
    return {};
}

// Compares the numbers of levels, not their ids, so it relies on both tables being numbered 1, 2,
// 3... already. With 100 and 98 levels, level 99 is reported as missing in the shorter table, at
// the cell below its last level.
tl::expected<void, ImportError> TableRules::CheckSameLevels(const ReaderParams& first, std::size_t firstCount,
                                                            const ReaderParams& second,
                                                            std::size_t secondCount) {
    if (firstCount == secondCount) {
        return {};
    }
    const bool firstShorter = firstCount < secondCount;
    const ReaderParams& shorter = firstShorter ? first : second;
    const ReaderParams& longer = firstShorter ? second : first;
    // The shorter table's count is also the index, from 0, of the first row it lacks.
    const std::size_t count = std::min(firstCount, secondCount);
    std::string reason = "level ";
    reason += std::to_string(count + 1);
    reason += " is missing; ";
    reason += longer.Sheet();
    reason += " has ";
    reason += std::to_string(std::max(firstCount, secondCount));
    reason += " levels, and both branches need the same levels";
    return tl::unexpected(ImportError::At(CellOf(shorter, count), reason));
}

tl::expected<void, ImportError> TableRules::CheckKinds(const ReaderParams& reader,
                                                       std::span<const LevelParams> levels,
                                                       const ItemCatalog& catalog) {
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const LevelParams& level = levels[index];
        // The columns are offsets from the range's first column, 2 being C in a range that starts
        // at A. The lists are held by pointer so that they are not copied for each level.
        for (const auto& [column, kinds] : {std::pair{std::size_t{2}, &level.itemsId},
                                            std::pair{std::size_t{3}, &level.newItemsAfterLevel}}) {
            for (const std::string& kind : *kinds) {
                if (catalog.Contains(kind)) {
                    continue;
                }
                std::string reason = "'";
                reason += kind;
                // The coin gets its own message, since suggesting the nearest kind would not tell
                // the designer to take it out.
                if (kind == ItemCatalog::PiggyBankCoin) {
                    reason += "' is the piggy bank's coin, which the piggy bank adds to a level itself";
                } else {
                    reason +=
                        "' is not an item kind (no model of that name in Models/ItemsForLevel); did you "
                        "mean '";
                    reason += catalog.Nearest(kind);
                    reason += "'?";
                }
                return tl::unexpected(ImportError::At(CellOf(reader, index, column), reason));
            }
        }
    }
    return {};
}

} // namespace GoogleSheets
