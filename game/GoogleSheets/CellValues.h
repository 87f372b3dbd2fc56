#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// Cell text to values, by one fixed rule on every machine: digits with an optional leading '-', a '.'
// decimal point, no thousands separators, spaces around the number allowed. A failure is the reason
// in words, quoting the cell.
class CellValues {
public:
    // The cell without the spaces and tabs around it. Every cell the game reads or looks up (numbers,
    // level ids, item kinds, localization keys, header names) is taken this way, so a space typed
    // before or after a name is never part of it.
    [[nodiscard]] static std::string_view Trim(std::string_view cell);
    // True for a cell that holds nothing but spaces: it shows as empty.
    [[nodiscard]] static bool IsBlank(std::string_view cell);

    [[nodiscard]] static tl::expected<std::int32_t, std::string> ToInt(std::string_view cell);
    // A whole number that counts something (coins, boosters): not negative.
    [[nodiscard]] static tl::expected<std::int32_t, std::string> ToCount(std::string_view cell);
    // A number from 0 to 1.
    [[nodiscard]] static tl::expected<float, std::string> ToProbability(std::string_view cell);
    // The pieces between separators, in order; an empty cell is one empty piece.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view cell, char separator);
    // The shortest text that reads back as the same float, with a '.' decimal point.
    [[nodiscard]] static std::string FloatText(float value);
};

} // namespace GoogleSheets
