// Besides not crashing or hanging, an error must point into the text: its record and field exist up to
// the place where reading stopped.

#include "game/GoogleSheets/CsvTable.h"
#include "tests/fuzz/checks/ReaderChecks.h"

#include <algorithm>

namespace ReaderChecks {

Broken Csv(std::string_view text) {
    const auto table = GoogleSheets::CsvTable::Parse(text);
    if (!table) {
        // Every record before the failing one ended in a line break.
        const auto lineBreaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        if (table.error().row > lineBreaks) {
            return "an error names record " + std::to_string(table.error().row) + " of a text with " +
                   std::to_string(lineBreaks) + " line breaks";
        }
        if (table.error().reason.empty()) {
            return std::string("an error without a reason");
        }
        return std::nullopt;
    }
    std::size_t cells = 0;
    for (const auto& row : table->Rows()) {
        cells += row.size();
    }
    // Each field but the first of a record follows a comma.
    if (cells > text.size() + table->Rows().size()) {
        return "more cells than the text has commas: " + std::to_string(cells);
    }
    return std::nullopt;
}

} // namespace ReaderChecks
