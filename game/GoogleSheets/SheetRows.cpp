/*
 * Cuts a range out of a sheet held as rows from A1, and finds the first filled cell outside a
 * range. Row numbers in a CellAddress start at 1 and columns at 0, so a row needs one taken off to
 * index the sheet and a column does not.
 */
#include "game/GoogleSheets/SheetRows.h"

#include "game/GoogleSheets/CellValues.h"

#include <algorithm>

namespace GoogleSheets {

std::vector<SheetRows::Row> SheetRows::Cut(const std::vector<Row>& sheet, CellAddress from, CellAddress to) {
    std::vector<Row> rows;
    for (std::size_t row = from.row; row <= to.row && row <= sheet.size(); ++row) {
        const Row& cells = sheet[row - 1];
        Row taken;
        for (std::size_t column = from.column; column <= to.column && column < cells.size(); ++column) {
            taken.push_back(cells[column]);
        }
        // A blank row inside the range is kept, so that result row i stays sheet row from.row + i.
        rows.push_back(std::move(taken));
    }
    DropBlankRowsAtTheEnd(rows);
    return rows;
}

void SheetRows::DropBlankRowsAtTheEnd(std::vector<Row>& rows) {
    const auto blank = [](const Row& row) {
        return std::all_of(row.begin(), row.end(), CellValues::IsBlank);
    };
    while (!rows.empty() && blank(rows.back())) {
        rows.pop_back();
    }
}

std::optional<FilledCell> SheetRows::FirstOutside(const std::vector<Row>& sheet, CellAddress last) {
    for (std::size_t index = 0; index < sheet.size(); ++index) {
        const std::size_t row = index + 1;
        // With last at C5, rows 1 to 5 are searched from column D and row 6 onward from column A.
        const std::size_t first = row > last.row ? 0 : last.column + 1;
        for (std::size_t column = first; column < sheet[index].size(); ++column) {
            if (!CellValues::IsBlank(sheet[index][column])) {
                return FilledCell{{column, row}, sheet[index][column]};
            }
        }
    }
    return std::nullopt;
}

} // namespace GoogleSheets
