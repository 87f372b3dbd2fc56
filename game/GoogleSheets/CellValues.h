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
