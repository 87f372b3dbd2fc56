#include "game/GoogleSheets/WorkbookValues.h"

#include <array>
#include <charconv>
#include <cmath>

namespace GoogleSheets {

std::string WorkbookValues::NumberText(std::string_view stored) {
    double value = 0.0;
    const char* const last = stored.data() + stored.size();
    const auto [end, error] = std::from_chars(stored.data(), last, value, std::chars_format::general);
    if (stored.empty() || error != std::errc{} || end != last || !std::isfinite(value)) {
        return std::string(stored);
    }
    return NumberText(value);
}

std::string WorkbookValues::NumberText(double value) {
    if (!std::isfinite(value)) {
        return "#NUM!"; // what a spreadsheet shows for a number it cannot hold
    }
    if (value == 0.0) {
        return "0"; // also for -0
    }
    // Fixed notation: a whole number must stay digits only ("1e+06" is not a whole number to the
    // import). The longest such text, of the smallest subnormal, is under 330 characters.
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (written.ec != std::errc{}) {
        return "#NUM!";
    }
    return std::string(buffer.data(), written.ptr);
}

std::string WorkbookValues::BooleanText(bool value) {
    return value ? "TRUE" : "FALSE";
}

} // namespace GoogleSheets
