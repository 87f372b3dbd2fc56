// Feeds arbitrary bytes to the import's CSV reader. Besides not crashing or hanging, an error must
// point into the text: its record and field exist up to the place where reading stopped.

#include "game/GoogleSheets/CsvTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = GoogleSheets::CsvTable::Parse(text);
    if (!table) {
        // Every record before the failing one ended in a line break.
        std::size_t lineBreaks = 0;
        for (const char c : text) {
            lineBreaks += c == '\n' ? 1 : 0;
        }
        if (table.error().row > lineBreaks || table.error().reason.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    std::size_t cells = 0;
    for (const auto& row : table->Rows()) {
        cells += row.size();
    }
    // Each field but the first of a record follows a comma.
    if (cells > size + table->Rows().size()) {
        __builtin_trap();
    }
    return 0;
}
