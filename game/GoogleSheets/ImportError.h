#pragma once

#include "game/GoogleSheets/Utf8Text.h"

#include <cstddef>
#include <string>
#include <string_view>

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

    // "where: reason", the form of every import message ("Levels!B14: expected a whole number, found 'x'").
    // A cell quoted in the reason may hold anything; the message shows its control and invalid bytes as
    // \xNN, so that it stays one line of text.
    [[nodiscard]] static ImportError At(std::string_view where, std::string_view reason) {
        std::string message(where);
        message += ": ";
        message += reason;
        return ImportError{Utf8Text::Printable(message)};
    }
};

} // namespace GoogleSheets
