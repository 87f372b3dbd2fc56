#include "game/GoogleSheets/SheetGrid.h"

#include "game/GoogleSheets/CellValues.h"
#include "game/GoogleSheets/SheetRows.h"

namespace GoogleSheets {

bool SheetGrid::BeforeOutside(std::size_t column, std::size_t row) const {
    return _watch &&
           (!_outside || row < _outside->at.row || (row == _outside->at.row && column < _outside->at.column));
}

bool SheetGrid::Takes(std::size_t column, std::size_t row) const {
    return (HasRow(row) && HasColumn(column)) || BeforeOutside(column, row);
}

bool SheetGrid::TakesRow(std::size_t row) const {
    return row <= _to.row || BeforeOutside(0, row);
}

void SheetGrid::Set(std::size_t column, std::size_t row, std::string text) {
    if (text.empty()) {
        return;
    }
    if (!HasRow(row) || !HasColumn(column)) {
        if (BeforeOutside(column, row) && !CellValues::IsBlank(text)) {
            _outside = FilledCell{{column, row}, std::move(text)};
        }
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
    // Only filled cells were stored, so every row already ends in a filled cell; rows of nothing but
    // spaces at the end go, as in the other sources.
    SheetRows::DropBlankRowsAtTheEnd(_rows);
    return std::move(_rows);
}

} // namespace GoogleSheets
