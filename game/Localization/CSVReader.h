#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Localization {

// Comma-separated text as a grid of fields. A field may be enclosed in double quotes: inside, commas and
// line breaks do not separate and two double quotes stand for one. Lines end with "\n" or "\r\n"; a
// final line break does not start another line.
class CSVReader {
public:
    using Grid = std::vector<std::vector<std::string>>;

    [[nodiscard]] static Grid SplitCsvGrid(std::string_view text);
};

} // namespace Localization
