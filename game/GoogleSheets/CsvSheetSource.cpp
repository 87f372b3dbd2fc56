/*
 * Serves row ranges from CSV files, keeping each parsed file in memory. GetRows and
 * FirstCellOutside both go through Sheet, which checks the name, reads the file, checks its
 * encoding and parses it, in that order, and stores the rows under the sheet name. SheetRows then
 * cuts or searches the stored rows. Each failing step returns an error that names the sheet, and a
 * parse error names the cell as well.
 */
#include "game/GoogleSheets/CsvSheetSource.h"

#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/CsvTable.h"
#include "game/GoogleSheets/ImportOutput.h"
#include "game/GoogleSheets/SheetRows.h"
#include "game/GoogleSheets/Utf8Text.h"

#include <algorithm>

namespace GoogleSheets {

namespace {

// Why a file is not UTF-8 text, at its line and byte, with what to do about it. The byte itself is
// given as a number: printed raw it would garble the terminal.
std::string NotUtf8(const std::filesystem::path& file, std::string_view text, std::size_t at) {
    const std::string_view before = text.substr(0, at);
    const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineBreak = before.rfind('\n');
    const std::size_t byte = lineBreak == std::string_view::npos ? at + 1 : at - lineBreak;
    constexpr std::string_view Hex = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(text[at]);
    // A zero byte at the failing place, or either UTF-16 byte order mark at the start of the text,
    // selects the more exact wording; the file is refused in both cases.
    const bool utf16 = value == 0 || text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    std::string reason = file.string();
    reason += ", line ";
    reason += std::to_string(line);
    reason += ", byte ";
    reason += std::to_string(byte);
    reason += ": ";
    reason += utf16 ? "the file is UTF-16 text, not UTF-8" : "the file is not UTF-8 text";
    reason += " (byte 0x";
    // The high four bits come first, then the low four: 0xE9 gives 'E' and '9'.
    reason += Hex[value >> 4U];
    reason += Hex[value & 0x0FU];
    reason += "); save the sheet as CSV in UTF-8";
    return reason;
}

} // namespace

tl::expected<const std::vector<ISheetSource::Row>*, ImportError>
CsvSheetSource::Sheet(const std::string& sheet) {
    if (const auto found = _sheets.find(sheet); found != _sheets.end()) {
        return &found->second;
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
    // This runs on the raw text before parsing, because the reported line and byte are positions
    // in the file, not in parsed fields.
    if (const auto invalid = Utf8Text::FirstInvalidByte(*text)) {
        return tl::unexpected(ImportError::At(sheet, NotUtf8(file, *text, *invalid)));
    }
    auto table = CsvTable::Parse(*text);
    if (!table) {
        // The parser counts rows and columns from 0, while CellName wants rows from 1: row 3,
        // column 1 in sheet Levels is reported as "Levels!B4".
        std::string where = sheet;
        where += '!';
        where += A1Notation::CellName(table.error().column, table.error().row + 1);
        return tl::unexpected(ImportError::At(where, table.error().reason));
    }
    // Only a sheet that was read and parsed is stored, so a failed one is tried again on the next
    // call. Map elements do not move, so earlier pointers stay valid when more sheets are added.
    return &_sheets.emplace(sheet, table->Rows()).first->second;
}

tl::expected<std::vector<ISheetSource::Row>, ImportError>
CsvSheetSource::GetRows(const ReaderParams& reader) {
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    // Both corners are checked before any file is touched; if both are bad, the first one's error
    // is returned.
    if (!from || !to) {
        return tl::unexpected(ImportError::At(reader.Range(), from ? to.error() : from.error()));
    }
    const auto sheet = Sheet(reader.Sheet());
    if (!sheet) {
        return tl::unexpected(sheet.error());
    }
    return SheetRows::Cut(**sheet, *from, *to);
}

tl::expected<std::optional<FilledCell>, ImportError> CsvSheetSource::FirstCellOutside(std::string_view sheet,
                                                                                      CellAddress last) {
    const auto rows = Sheet(std::string(sheet));
    if (!rows) {
        return tl::unexpected(rows.error());
    }
    return SheetRows::FirstOutside(**rows, last);
}

} // namespace GoogleSheets
