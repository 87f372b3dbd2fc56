/*
 * Builds, from a reader's range, a second range over the same columns just below it, and fails
 * when a sheet source returns a filled cell there. The constructor works out the corners;
 * CheckNothingBelow hands the object to the source as an ordinary reader and turns the filled
 * cell's position back into a sheet address. An empty _fromCell marks a range whose corners did
 * not parse, which passes without a read.
 */
#include "game/GoogleSheets/RowsBelowRange.h"

#include "game/GoogleSheets/A1Notation.h"

namespace GoogleSheets {

RowsBelowRange::RowsBelowRange(const ReaderParams& reader) : _sheet(reader.Sheet()) {
    _range = reader.FromCell();
    _range += ':';
    _range += reader.ToCell();
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    if (!from || !to) {
        return; // the reader's own read has already said what is wrong with its range
    }
    // For a range A2:D109 the rows looked at are A110 to D1109, Lookahead of them.
    _firstColumn = from->column;
    _firstRow = to->row + 1;
    _fromCell = A1Notation::CellName(from->column, _firstRow);
    _toCell = A1Notation::CellName(to->column, to->row + Lookahead);
}

tl::expected<void, ImportError> RowsBelowRange::CheckNothingBelow(ISheetSource& source,
                                                                  const ReaderParams& reader) {
    const RowsBelowRange below(reader);
    if (below._fromCell.empty()) {
        return {};
    }
    const auto rows = source.GetRows(below);
    if (!rows) {
        return tl::unexpected(rows.error());
    }
    for (std::size_t row = 0; row < rows->size(); ++row) {
        const auto& cells = (*rows)[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (cells[column].empty()) {
                continue;
            }
            // Row and column count from the corner of the range below, so its first row and column
            // are added back.
            std::string where = below._sheet;
            where += '!';
            where += A1Notation::CellName(below._firstColumn + column, below._firstRow + row);
            std::string reason = "the sheet goes on below ";
            reason += below._range;
            reason += ", the range the game reads; widen the range or move the rows";
            return tl::unexpected(ImportError::At(where, reason));
        }
    }
    return {};
}

} // namespace GoogleSheets
