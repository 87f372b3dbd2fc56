#pragma once

#include <cstddef>
#include <string>

namespace GoogleSheets {

// Why one value taken from a row does not fit its record: the index among the values given to
// SetValues, and the reason. The import turns it into a message naming the sheet and the cell.
struct CellError {
    std::size_t argument = 0;
    std::string reason;
};

// An import that cannot go on; the message names the sheet, the cell (or range) and the reason.
struct ImportError {
    std::string message;
};

} // namespace GoogleSheets
