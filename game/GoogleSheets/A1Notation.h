#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace GoogleSheets {

// A cell of a sheet: 0-based column, 1-based row, as A1 notation counts them.
struct CellAddress {
    std::size_t column = 0;
    std::size_t row = 1;
};

// Spreadsheet A1 notation: columns A..Z, AA.., rows from 1.
class A1Notation {
public:
    [[nodiscard]] static std::string ColumnName(std::size_t column);
    [[nodiscard]] static std::string CellName(std::size_t column, std::size_t row);
    [[nodiscard]] static tl::expected<CellAddress, std::string> ParseCell(std::string_view cell);
};

} // namespace GoogleSheets
