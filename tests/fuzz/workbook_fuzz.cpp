// Feeds arbitrary bytes to the workbook reader, as an .xlsx and as an .ods file, reading the import's
// ranges. An input that starts like a zip archive is read as one (damaged archives, zip bombs);
// anything else is taken as the XML parts themselves, separated by "\n----\n", zipped here first, so
// that mutations reach the XML readers instead of failing the archive's checksums.

#include "game/GoogleSheets/WorkbookSheetSource.h"
#include "tests/game/GoogleSheets/support/WorkbookWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using GoogleSheets::WorkbookFormat;
using GoogleSheets::WorkbookSheetSource;
using TestSupport::WorkbookWriter;

class Range : public GoogleSheets::ReaderParams {
public:
    Range(std::string sheet, std::string from, std::string to)
        : _sheet(std::move(sheet)), _from(std::move(from)), _to(std::move(to)) {}
    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return _from; }
    [[nodiscard]] std::string ToCell() const override { return _to; }
    [[nodiscard]] std::vector<GoogleSheets::ReadSetupEntry> ReadSetup() const override { return {}; }

private:
    std::string _sheet;
    std::string _from;
    std::string _to;
};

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

void ReadAll(WorkbookSheetSource& source) {
    static const std::array<Read, 4> Reads{
        Read{Range("Sheet", "A1", "E109"), 109, 5}, Read{Range("Sheet", "B3", "C98"), 96, 2},
        Read{Range("Levels", "A2", "E109"), 108, 5}, Read{Range("Sheet", "A1048570", "D1048576"), 7, 4}};
    for (const Read& read : Reads) {
        const auto rows = source.GetRows(read.range);
        if (!rows) {
            continue;
        }
        // Never a cell outside the range, and never an empty row or cell at the end.
        if (rows->size() > read.rows || (!rows->empty() && rows->back().empty())) {
            __builtin_trap();
        }
        for (const auto& row : *rows) {
            if (row.size() > read.columns || (!row.empty() && row.back().empty())) {
                __builtin_trap();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const WorkbookFormat format : {WorkbookFormat::Xlsx, WorkbookFormat::Ods}) {
        std::vector<std::byte> bytes;
        if (text.starts_with("PK")) {
            const auto* first = reinterpret_cast<const std::byte*>(data);
            bytes.assign(first, first + size);
        } else {
            bytes = WorkbookWriter::Zip(AsParts(format, Split(text)));
        }
        WorkbookSheetSource source(format, std::move(bytes), "fuzz");
        ReadAll(source);
    }
    return 0;
}
