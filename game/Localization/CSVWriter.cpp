/*
 * Writes fields and lines so that CSVReader splits them back into the same values, quoting a field
 * only where needed.
 */
#include "game/Localization/CSVWriter.h"

namespace Localization {

std::string CSVWriter::Field(std::string_view value) {
    // An empty value needs no quotes and is written as nothing, so the fields "a", "" and "b,c"
    // give the line a,,"b,c".
    const bool needsQuotes = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    if (!needsQuotes) {
        return std::string(value);
    }
    std::string written;
    written.reserve(value.size() + 2);
    written += '"';
    for (const char c : value) {
        if (c == '"') {
            written += '"';
        }
        written += c;
    }
    written += '"';
    return written;
}

std::string CSVWriter::Line(std::span<const std::string> fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += Field(fields[i]);
    }
    line += '\n';
    return line;
}

} // namespace Localization
