#pragma once

#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/SheetGrid.h"
#include "game/GoogleSheets/ZipArchive.h"

#include <string_view>
#include <tl/expected.hpp>

namespace GoogleSheets {

// One sheet of an Office Open XML workbook (.xlsx): the workbook part and its relationships lead from
// the sheet's name to its part. Cells give shared strings (rich-text runs joined), inline strings,
// formula results as last calculated, logical values as TRUE/FALSE, error values as written, and
// numbers by WorkbookValues::NumberText. A cell without a reference follows the one before it.
class XlsxReader {
public:
    // Fills `grid` with the sheet's cells; `workbook` names the file in messages.
    [[nodiscard]] static tl::expected<void, ImportError>
    Read(const ZipArchive& archive, std::string_view workbook, std::string_view sheet, SheetGrid& grid);
};

} // namespace GoogleSheets
