/*
 * Converts between cell addresses and their text form, treating letters as base 26 digits that run
 * from 1 to 26, with no zero. ParseCell undoes CellName for columns of up to four letters.
 */
#include "game/GoogleSheets/A1Notation.h"

#include <algorithm>
#include <charconv>

namespace GoogleSheets {

std::string A1Notation::ColumnName(std::size_t column) {
    std::string name;
    // Bijective base 26: A..Z, then AA.
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        // Digits come out last first, hence the reverse below. Column 27 starts as n = 28 and
        // gives 'B', then n = 1 gives 'A', so the name is "AB".
        name += static_cast<char>('A' + (n - 1) % 26);
    }
    std::reverse(name.begin(), name.end());
    return name;
}

std::string A1Notation::CellName(std::size_t column, std::size_t row) {
    std::string name = ColumnName(column);
    name += std::to_string(row);
    return name;
}

tl::expected<CellAddress, std::string> A1Notation::ParseCell(std::string_view cell) {
    std::size_t letters = 0;
    std::size_t column = 0;
    while (letters < cell.size() && cell[letters] >= 'A' && cell[letters] <= 'Z' && letters < 4) {
        column = column * 26 + static_cast<std::size_t>(cell[letters] - 'A' + 1);
        ++letters;
    }
    std::size_t row = 0;
    const char* const first = cell.data() + letters;
    const char* const last = cell.data() + cell.size();
    const auto [end, error] = std::from_chars(first, last, row);
    // A fifth letter, a lower-case letter, a sign, trailing text or row 0 fails here. "AB12" gives
    // 1 * 26 + 2 = 28, returned as column 27, with row 12.
    if (letters == 0 || error != std::errc{} || end != last || row == 0) {
        std::string message = "not a cell in A1 notation: '";
        message += cell;
        message += '\'';
        return tl::unexpected(message);
    }
    return CellAddress{column - 1, row};
}

} // namespace GoogleSheets
