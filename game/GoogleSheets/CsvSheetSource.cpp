#include "game/GoogleSheets/CsvSheetSource.h"

#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/CsvTable.h"
#include "game/GoogleSheets/ImportOutput.h"

#include <algorithm>

namespace GoogleSheets {

tl::expected<std::vector<ISheetSource::Row>, ImportError>
CsvSheetSource::GetRows(const ReaderParams& reader) {
    const std::string sheet = reader.Sheet();
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    if (!from || !to) {
        return tl::unexpected(ImportError::At(reader.Range(), from ? to.error() : from.error()));
    }
    // The sheet name picks a file: it must stay one plain name inside the folder.
    if (!ImportOutput::IsPlainFileName(sheet)) {
        return tl::unexpected(ImportError::At(sheet, "the sheet name cannot name a file"));
    }
    const std::filesystem::path file = _folder / (sheet + ".csv");
    const auto text = Engine::ReadTextFile(file);
    if (!text) {
        std::string reason = "cannot read ";
        reason += file.string();
        return tl::unexpected(ImportError::At(sheet, reason));
    }
    auto table = CsvTable::Parse(*text);
    if (!table) {
        std::string where = sheet;
        where += '!';
        where += A1Notation::CellName(table.error().column, table.error().row + 1);
        return tl::unexpected(ImportError::At(where, table.error().reason));
    }

    const auto& all = table->Rows();
    std::vector<Row> rows;
    for (std::size_t row = from->row; row <= to->row && row <= all.size(); ++row) {
        const Row& cells = all[row - 1];
        Row taken;
        for (std::size_t column = from->column; column <= to->column && column < cells.size(); ++column) {
            taken.push_back(cells[column]);
        }
        rows.push_back(std::move(taken));
    }
    // Empty rows below the table are not part of it (a spreadsheet export may pad with them).
    const auto blank = [](const Row& row) {
        return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
    };
    while (!rows.empty() && blank(rows.back())) {
        rows.pop_back();
    }
    return rows;
}

} // namespace GoogleSheets
