#pragma once

#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/ISheetSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace GoogleSheets {

// The cells of one range of a sheet, collected while a workbook part is read. Only cells inside the
// range are kept, so a sheet with a million filled rows below the range costs nothing here. A grid
// that watches what lies outside also keeps the first filled cell there, in reading order.
class SheetGrid {
public:
    using Row = std::vector<std::string>;
    enum class Outside { Ignore, Watch };

    SheetGrid(CellAddress from, CellAddress to, Outside outside = Outside::Ignore)
        : _from(from), _to(to), _watch(outside == Outside::Watch) {}

    [[nodiscard]] bool HasRow(std::size_t row) const { return row >= _from.row && row <= _to.row; }
    [[nodiscard]] bool HasColumn(std::size_t column) const {
        return column >= _from.column && column <= _to.column;
    }
    [[nodiscard]] std::size_t FirstRow() const { return _from.row; }
    [[nodiscard]] std::size_t LastRow() const { return _to.row; }
    [[nodiscard]] std::size_t FirstColumn() const { return _from.column; }
    [[nodiscard]] std::size_t LastColumn() const { return _to.column; }

    // Whether a cell there could still change the grid: inside the range, or outside it and before the
    // first filled cell found outside so far. A reader skips the cells, and stops at the rows, that cannot.
    [[nodiscard]] bool Takes(std::size_t column, std::size_t row) const;
    [[nodiscard]] bool TakesRow(std::size_t row) const;

    // Stores a cell's text; cells outside the range and empty cells are not stored.
    void Set(std::size_t column, std::size_t row, std::string text);

    // The rows of the range from its first row, each from the range's first column to its last filled
    // cell; empty rows after the last filled one are left out.
    [[nodiscard]] std::vector<Row> TakeRows();

    [[nodiscard]] const std::optional<FilledCell>& FirstOutside() const { return _outside; }

private:
    [[nodiscard]] bool BeforeOutside(std::size_t column, std::size_t row) const;

    CellAddress _from;
    CellAddress _to;
    bool _watch;
    std::vector<Row> _rows;
    std::optional<FilledCell> _outside;
};

} // namespace GoogleSheets
