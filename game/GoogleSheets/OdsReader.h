#pragma once

#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/SheetGrid.h"
#include "game/GoogleSheets/ZipArchive.h"

#include <string_view>
#include <tl/expected.hpp>

namespace GoogleSheets {

// One sheet of an OpenDocument spreadsheet (.ods): the table of that name in content.xml. Repeated
// rows and columns count as many as they say without being spelled out (a sheet ends in a row repeated
// a million times); covered cells of a merged area take their place; numbers, percentages and
// currencies give WorkbookValues::NumberText of their value, logical cells TRUE/FALSE, formula cells
// their last calculated value; text is the cell's paragraphs joined by line breaks, with the
// format's whitespace rules.
class OdsReader {
public:
    // Fills `grid` with the sheet's cells; `workbook` names the file in messages.
    [[nodiscard]] static tl::expected<void, ImportError>
    Read(const ZipArchive& archive, std::string_view workbook, std::string_view sheet, SheetGrid& grid);
};

} // namespace GoogleSheets
