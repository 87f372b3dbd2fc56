#pragma once

#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/ISheetSource.h"

#include <optional>
#include <vector>

namespace GoogleSheets {

// A whole sheet held in memory as its rows from A1, cut the way ISheetSource promises.
class SheetRows {
public:
    using Row = ISheetSource::Row;

    // The rows of from:to, each from the range's first column to its last cell (or less), empty rows at
    // the end left out.
    [[nodiscard]] static std::vector<Row> Cut(const std::vector<Row>& sheet, CellAddress from,
                                              CellAddress to);

    // Rows that show as empty below a table are not part of it (a spreadsheet export may pad with them).
    static void DropBlankRowsAtTheEnd(std::vector<Row>& rows);

    // The first cell, row by row, that holds more than spaces outside A1:last.
    [[nodiscard]] static std::optional<FilledCell> FirstOutside(const std::vector<Row>& sheet,
                                                                CellAddress last);
};

} // namespace GoogleSheets
