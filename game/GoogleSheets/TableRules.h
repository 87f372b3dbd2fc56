#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/ItemCatalog.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// What a whole table must hold for the game to use it, beyond each row's cells: the game looks rows up
// by number and by kind, so a missing or misplaced row would be found missing only while playing.
class TableRules {
public:
    // The numbers in column A of a table are 1, 2, 3... in order without gaps; with `count` given,
    // exactly that many. `noun` names one row in messages ("level", "day").
    [[nodiscard]] static tl::expected<void, ImportError>
    CheckNumbering(const ReaderParams& reader, std::span<const std::int32_t> numbers, std::string_view noun,
                   std::optional<std::size_t> count = std::nullopt);

    // Every level id is unique within its table.
    [[nodiscard]] static tl::expected<void, ImportError>
    CheckUniqueLevels(const ReaderParams& reader, std::span<const GoogleSheetsSettings::LevelParams> levels);

    // Both level branches have the same levels: the progress is sized by one and may play the other.
    [[nodiscard]] static tl::expected<void, ImportError> CheckSameLevels(const ReaderParams& first,
                                                                         std::size_t firstCount,
                                                                         const ReaderParams& second,
                                                                         std::size_t secondCount);

    // Every kind a level names (columns C and D) has a model in the catalog.
    [[nodiscard]] static tl::expected<void, ImportError>
    CheckKinds(const ReaderParams& reader, std::span<const GoogleSheetsSettings::LevelParams> levels,
               const ItemCatalog& catalog);

    // The level ids as numbers, in table order.
    [[nodiscard]] static std::vector<std::int32_t>
    LevelNumbers(std::span<const GoogleSheetsSettings::LevelParams> levels);

    // How many rows the reader's range holds.
    [[nodiscard]] static std::size_t RangeRows(const ReaderParams& reader);
};

} // namespace GoogleSheets
