/*
 * Compares a sheet with the shape its reader declares, asking the source two things: row 1 over
 * the reader's columns, then the first filled cell outside A1 to the range's last cell. Check runs
 * CheckHeader first and returns its error, so a stray cell is looked for once the named columns
 * are known to match. Where that cell lies decides which of three messages the designer gets.
 */
#include "game/GoogleSheets/SheetLayout.h"

#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/CellValues.h"

#include <cassert>

namespace GoogleSheets {

namespace {

// Row 1 of a reader's columns.
class HeaderRow : public ReaderParams {
public:
    // The last column is a 0-based index: a header of four names passes 3 and reads A1:D1.
    HeaderRow(std::string sheet, std::size_t lastColumn)
        : _sheet(std::move(sheet)), _toCell(A1Notation::CellName(lastColumn, 1)) {}

    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return "A1"; }
    [[nodiscard]] std::string ToCell() const override { return _toCell; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override { return {}; }

private:
    std::string _sheet;
    std::string _toCell;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
    }
    return text;
}

std::string Where(std::string_view sheet, CellAddress at) {
    std::string where(sheet);
    where += '!';
    where += A1Notation::CellName(at.column, at.row);
    return where;
}

} // namespace

// Compares the trimmed cells of row 1 with the reader's names, left to right, and reports the
// first that differs. Spaces around a name are ignored, but its case must match. The reader must
// have at least one name, as the last column is their number less one.
tl::expected<void, ImportError> SheetLayout::CheckHeader(ISheetSource& source, const ReaderParams& reader) {
    const std::vector<std::string> expected = reader.Header();
    const auto rows = source.GetRows(HeaderRow(reader.Sheet(), expected.size() - 1));
    if (!rows) {
        return tl::unexpected(rows.error());
    }
    // An empty sheet may return no rows at all; the empty row stands in for row 1, so the first
    // name is then reported as missing, with "nothing" found.
    const ISheetSource::Row none;
    const ISheetSource::Row& found = rows->empty() ? none : rows->front();
    for (std::size_t column = 0; column < expected.size(); ++column) {
        // A source may return a row shorter than the range, so a column past its end counts as
        // empty.
        const std::string_view name = column < found.size() ? CellValues::Trim(found[column]) : "";
        if (name == expected[column]) {
            continue;
        }
        std::string reason = "expected the header '";
        reason += expected[column];
        reason += "', found ";
        if (name.empty()) {
            reason += "nothing";
        } else {
            reason += '\'';
            reason += name;
            reason += '\'';
        }
        reason += "; row 1 names the columns the game reads, in this order: ";
        reason += Joined(expected);
        return tl::unexpected(ImportError::At(Where(reader.Sheet(), {column, 1}), reason));
    }
    return {};
}

tl::expected<void, ImportError> SheetLayout::Check(ISheetSource& source, const ReaderParams& reader) {
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    assert(from && to && from->column == 0 && "the game's ranges start in column A");
    assert(reader.Header().size() == to->column + 1 && "a header names every column of the range");
    if (auto header = CheckHeader(source, reader); !header) {
        return header;
    }
    // The area runs from A1, not from the range's first cell, so the header row and any rows above
    // the range are not taken for strays.
    const auto outside = source.FirstCellOutside(reader.Sheet(), *to);
    if (!outside) {
        return tl::unexpected(outside.error());
    }
    // The outer result says whether the read worked, the inner one whether a filled cell was
    // found; none means the sheet has the right shape.
    if (!*outside) {
        return {};
    }
    const CellAddress at = (*outside)->at;
    std::string reason;
    if (at.row == 1) {
        reason = "a header right of the columns the game reads (";
        reason += Joined(reader.Header());
        reason += "), found '";
        reason += (*outside)->text;
        // Not reached by a cell inside the columns: up to the range's last row, a cell outside
        // lies right of the last column. With A2:D109, E5 gets this message and A110 the one
        // below.
        reason += '\'';
    } else if (at.row <= to->row) {
        reason = "this row has more cells than its header; ";
        reason += reader.ExtraCellHint();
    } else {
        reason = "the sheet goes on below ";
        reason += reader.FromCell();
        reason += ':';
        reason += reader.ToCell();
        reason += ", the range the game reads; widen the range or move the rows";
    }
    return tl::unexpected(ImportError::At(Where(reader.Sheet(), at), reason));
}

} // namespace GoogleSheets
