#pragma once

#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// A cell that holds something, and where it is.
struct FilledCell {
    CellAddress at;
    std::string text;
};

// Where the designers' tables are read from: CSV files, a workbook file or the online sheet.
class ISheetSource {
public:
    using Row = std::vector<std::string>;

    virtual ~ISheetSource() = default;

    // The rows of the reader's range, top to bottom, each holding its cells from the range's first
    // column on and none past its last; a row may end early (a short row), and empty rows after the
    // last filled one are not returned, as the online sheet does. No rows is not an error here.
    [[nodiscard]] virtual tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) = 0;

    // The first cell of the sheet, row by row and left to right, that holds more than spaces and lies
    // outside A1:`last` (right of its last column or below its last row, however far); none when the
    // sheet holds nothing there.
    [[nodiscard]] virtual tl::expected<std::optional<FilledCell>, ImportError>
    FirstCellOutside(std::string_view sheet, CellAddress last) = 0;
};

} // namespace GoogleSheets
