#pragma once

#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// Where the designers' tables are read from (CSV files; later a workbook file or the online sheet).
class ISheetSource {
public:
    using Row = std::vector<std::string>;

    virtual ~ISheetSource() = default;

    // The rows of the reader's range, top to bottom, each holding its cells from the range's first
    // column on and none past its last; a row may end early (a short row), and empty rows after the
    // last filled one are not returned, as the online sheet does. No rows is not an error here.
    [[nodiscard]] virtual tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) = 0;
};

} // namespace GoogleSheets
