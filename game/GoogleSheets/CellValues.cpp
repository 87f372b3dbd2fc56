/*
 * Turns cell text into numbers and pieces, and a float back into text. The numeric readers trim
 * first, parse with from_chars and demand that the whole text was used; ToCount adds a sign check
 * on top of ToInt. Found builds the failure text from the untrimmed cell, so the message shows the
 * cell as it was given.
 */
#include "game/GoogleSheets/CellValues.h"

#include <array>
#include <charconv>
#include <cmath>

namespace GoogleSheets {

namespace {

std::string Found(std::string_view expected, std::string_view cell) {
    std::string reason(expected);
    reason += ", found '";
    reason += cell;
    reason += '\'';
    return reason;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view CellValues::Trim(std::string_view cell) {
    while (!cell.empty() && IsSpace(cell.front())) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && IsSpace(cell.back())) {
        cell.remove_suffix(1);
    }
    return cell;
}

bool CellValues::IsBlank(std::string_view cell) {
    return Trim(cell).empty();
}

tl::expected<std::int32_t, std::string> CellValues::ToInt(std::string_view cell) {
    const std::string_view text = Trim(cell);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested first so that a number out of range gets its own reason; 2147483648 is the first
    // positive one to do so.
    if (error == std::errc::result_out_of_range) {
        return tl::unexpected(Found("expected a whole number that fits 32 bits", cell));
    }
    // from_chars stops at the first character it cannot use, so "12a" and "3.0" parse in part and
    // are refused by the comparison with the end. "+5" fails at once, since a leading plus is not
    // accepted.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return tl::unexpected(Found("expected a whole number", cell));
    }
    return value;
}

tl::expected<std::int32_t, std::string> CellValues::ToCount(std::string_view cell) {
    auto value = ToInt(cell);
    if (value && *value < 0) {
        return tl::unexpected(Found("expected a whole number not below 0", cell));
    }
    return value;
}

tl::expected<float, std::string> CellValues::ToProbability(std::string_view cell) {
    const std::string_view text = Trim(cell);
    float value = 0.0F;
    // from_chars ignores the locale; the general format takes "0.25", "1", "2.5e-1".
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The sign test is needed for "-0", which equals 0 and would pass the range. The range is
    // written as a negated condition so that NaN, for which both comparisons are false, is refused
    // too.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || text.front() == '-' ||
        !(value >= 0.0F && value <= 1.0F) || std::isinf(value)) {
        return tl::unexpected(Found("expected a number from 0 to 1 with a '.' decimal point", cell));
    }
    return value;
}

std::vector<std::string> CellValues::Split(std::string_view cell, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const auto at = cell.find(separator);
        // With no separator left, substr takes the rest of the cell. Splitting "a,,b" at ',' gives
        // "a", "" and "b"; the pieces are not trimmed.
        pieces.emplace_back(cell.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        cell.remove_prefix(at + 1);
    }
}

std::string CellValues::FloatText(float value) {
    std::array<char, 32> buffer{};
    // to_chars writes no terminator, so the string is built from the start of the buffer up to the
    // returned end.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

} // namespace GoogleSheets
