#pragma once

#include "game/GoogleSheets/A1Notation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace GoogleSheets {

// The cells of one range of a sheet, collected while a workbook part is read. Only cells inside the
// range are kept, so a sheet with a million filled rows below the range costs nothing here.
class SheetGrid {
public:
    using Row = std::vector<std::string>;

    SheetGrid(CellAddress from, CellAddress to) : _from(from), _to(to) {}

    [[nodiscard]] bool HasRow(std::size_t row) const { return row >= _from.row && row <= _to.row; }
    [[nodiscard]] bool HasColumn(std::size_t column) const {
        return column >= _from.column && column <= _to.column;
    }
    [[nodiscard]] std::size_t FirstRow() const { return _from.row; }
    [[nodiscard]] std::size_t LastRow() const { return _to.row; }
    [[nodiscard]] std::size_t FirstColumn() const { return _from.column; }
    [[nodiscard]] std::size_t LastColumn() const { return _to.column; }

    // Stores a cell's text; cells outside the range and empty cells are not stored.
    void Set(std::size_t column, std::size_t row, std::string text);

    // The rows of the range from its first row, each from the range's first column to its last filled
    // cell; empty rows after the last filled one are left out.
    [[nodiscard]] std::vector<Row> TakeRows();

private:
    CellAddress _from;
    CellAddress _to;
    std::vector<Row> _rows;
};

} // namespace GoogleSheets
