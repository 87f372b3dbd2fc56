// An input that starts like a zip archive is read as one (damaged archives, zip bombs); anything else is
// taken as the XML parts themselves, zipped here first, so that mutations reach the XML readers instead
// of failing the archive's checksums. Besides not crashing or hanging, the rows read never hold a cell
// outside the range, nor an empty row or cell at the end.

#include "game/GoogleSheets/WorkbookSheetSource.h"
#include "tests/fuzz/checks/ReaderChecks.h"
#include "tests/game/GoogleSheets/support/CellRange.h"
#include "tests/game/GoogleSheets/support/WorkbookWriter.h"

#include <array>
#include <vector>

namespace ReaderChecks {

namespace {

using GoogleSheets::WorkbookFormat;
using GoogleSheets::WorkbookSheetSource;
using TestSupport::WorkbookWriter;

using Range = TestSupport::CellRange;

std::vector<std::string> Split(std::string_view text) {
    constexpr std::string_view Separator = "\n----\n";
    std::vector<std::string> pieces;
    for (;;) {
        const auto at = text.find(Separator);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + Separator.size());
    }
}

// The pieces as the parts a workbook of that format is read from, in order.
WorkbookWriter::Parts AsParts(WorkbookFormat format, const std::vector<std::string>& pieces) {
    static const std::array<const char*, 5> Xlsx{"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                                 "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                                 "_rels/.rels"};
    WorkbookWriter::Parts parts;
    if (format == WorkbookFormat::Ods) {
        parts = WorkbookWriter::OdsWithTable("Sheet", "");
        parts[1].second = pieces[0];
        return parts;
    }
    parts = WorkbookWriter::XlsxWithSheet("Sheet", "", {"a", "b c"});
    for (std::size_t i = 0; i < pieces.size() && i < Xlsx.size(); ++i) {
        for (auto& [name, content] : parts) {
            if (name == Xlsx[i]) {
                content = pieces[i];
            }
        }
    }
    return parts;
}

struct Read {
    Range range;
    std::size_t rows;
    std::size_t columns;
};

Broken ReadAll(WorkbookSheetSource& source) {
    static const std::array<Read, 4> Reads{
        Read{Range("Sheet", "A1", "E109"), 109, 5}, Read{Range("Sheet", "B3", "C98"), 96, 2},
        Read{Range("Levels", "A2", "E109"), 108, 5}, Read{Range("Sheet", "A1048570", "D1048576"), 7, 4}};
    for (const Read& read : Reads) {
        const auto rows = source.GetRows(read.range);
        if (!rows) {
            continue;
        }
        const std::string where =
            read.range.Sheet() + "!" + read.range.FromCell() + ":" + read.range.ToCell();
        if (rows->size() > read.rows) {
            return where + " read " + std::to_string(rows->size()) + " rows";
        }
        if (!rows->empty() && rows->back().empty()) {
            return where + " read an empty row at the end";
        }
        for (const auto& row : *rows) {
            if (row.size() > read.columns) {
                return where + " read a row of " + std::to_string(row.size()) + " cells";
            }
            if (!row.empty() && row.back().empty()) {
                return where + " read an empty cell at the end of a row";
            }
        }
    }
    return std::nullopt;
}

} // namespace

Broken Workbook(std::string_view bytes) {
    for (const WorkbookFormat format : {WorkbookFormat::Xlsx, WorkbookFormat::Ods}) {
        std::vector<std::byte> archive;
        if (bytes.starts_with("PK")) {
            const auto* first = reinterpret_cast<const std::byte*>(bytes.data());
            archive.assign(first, first + bytes.size());
        } else {
            archive = WorkbookWriter::Zip(AsParts(format, Split(bytes)));
        }
        WorkbookSheetSource source(format, std::move(archive), "fuzz");
        if (auto broken = ReadAll(source)) {
            return (format == WorkbookFormat::Xlsx ? "as .xlsx: " : "as .ods: ") + *broken;
        }
    }
    return std::nullopt;
}

} // namespace ReaderChecks
