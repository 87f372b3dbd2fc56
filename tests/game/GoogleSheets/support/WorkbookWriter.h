#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Writes workbook files for the import's tests, in the shapes spreadsheet programs give them.
class WorkbookWriter {
public:
    using Grid = std::vector<std::vector<std::string>>;
    struct Sheet {
        std::string name;
        Grid rows; // row 1 first
    };
    // Part names and their contents, in the order they go into the archive.
    using Parts = std::vector<std::pair<std::string, std::string>>;

    // An .xlsx workbook. Numbers are stored as 17 significant digits ("0.14999999999999999"), text
    // as shared strings (split into rich-text runs at a space) or every fourth one inline; some rows
    // and cells have no reference; the first number of a sheet is a formula with its cached value, the
    // first text of row 2 a text formula; every row ends in a styled empty cell; an extra sheet comes
    // first.
    [[nodiscard]] static Parts Xlsx(const std::vector<Sheet>& sheets);

    // The parts of an .xlsx workbook around one worksheet part given as XML, plus a shared string table.
    [[nodiscard]] static Parts XlsxWithSheet(const std::string& name, const std::string& sheetData,
                                             const std::vector<std::string>& sharedStrings);

    // An .ods workbook. Runs of three or more equal cells are one repeated cell, a pair is a merged
    // cell and its covered cell (keeping its content); rows 2 to 9 sit in a row group; numbers carry
    // 17 significant digits; the first number of a sheet is a formula with its cached value; rows end
    // in a thousand repeated empty cells and the table in a million repeated empty rows.
    [[nodiscard]] static Parts Ods(const std::vector<Sheet>& sheets);

    // The parts of an .ods workbook around one table whose rows are given as XML.
    [[nodiscard]] static Parts OdsWithTable(const std::string& name, const std::string& rows);

    // The zip archive of the parts (the .ods "mimetype" part stored first and uncompressed).
    [[nodiscard]] static std::vector<std::byte> Zip(const Parts& parts);

    [[nodiscard]] static std::string Escape(const std::string& text);
};

} // namespace TestSupport
