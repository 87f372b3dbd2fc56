#include "game/GoogleSheets/SheetGrid.h"

namespace GoogleSheets {

void SheetGrid::Set(std::size_t column, std::size_t row, std::string text) {
    if (text.empty() || !HasRow(row) || !HasColumn(column)) {
        return;
    }
    const std::size_t r = row - _from.row;
    const std::size_t c = column - _from.column;
    if (_rows.size() <= r) {
        _rows.resize(r + 1);
    }
    if (_rows[r].size() <= c) {
        _rows[r].resize(c + 1);
    }
    _rows[r][c] = std::move(text);
}

std::vector<SheetGrid::Row> SheetGrid::TakeRows() {
    // Only filled cells were stored, so every row already ends in a filled cell and the last row
    // is the last filled one.
    return std::move(_rows);
}

} // namespace GoogleSheets
