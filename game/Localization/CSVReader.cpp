/*
 * Splits comma-separated text into rows of fields in one pass, carrying a quoted state across
 * commas and line breaks.
 */
#include "game/Localization/CSVReader.h"

namespace Localization {

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    // A UTF-8 byte-order mark, as some spreadsheet exports write one, is not part of the first key.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) {
        text.remove_prefix(bom.size());
    }

    Grid grid;
    std::vector<std::string> line;
    std::string field;
    bool quoted = false;
    bool lineStarted = false;

    const auto endField = [&] {
        // The move leaves the string's content unspecified, so the clear is what makes it ready
        // for the next field.
        line.push_back(std::move(field));
        field.clear();
    };
    const auto endLine = [&] {
        endField();
        grid.push_back(std::move(line));
        line.clear();
        lineStarted = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes only a quote is special: a doubled one adds one character and skips
            // its twin, a single one ends the quoting, so "a""b" gives a"b.
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        lineStarted = true;
        switch (c) {
        case '"':
            quoted = true;
            break;
        case ',':
            endField();
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                break; // the line ends at the '\n'
            }
            field += c;
            break;
        case '\n':
            endLine();
            break;
        default:
            field += c;
            break;
        }
    }
    // Text without a final line break still has a row to store: "a," ends as the two fields "a"
    // and "". After a final line break nothing is pending.
    if (lineStarted || quoted || !field.empty() || !line.empty()) {
        endLine();
    }
    return grid;
}

} // namespace Localization
