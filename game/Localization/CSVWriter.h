#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Localization {

// Writes the comma-separated tables that CSVReader reads back field for field.
class CSVWriter {
public:
    // The field as it is written: quoted (inner quotes doubled) when it holds a comma, a quote, a line
    // break or surrounding spaces, as is otherwise.
    [[nodiscard]] static std::string Field(std::string_view value);
    // The fields of one line, separated by commas, ended by "\n".
    [[nodiscard]] static std::string Line(std::span<const std::string> fields);
};

} // namespace Localization
