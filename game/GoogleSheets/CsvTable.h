#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// Where a CSV text stops making sense: the 0-based record and field, and why.
struct CsvError {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string reason;
};

// One sheet as comma-separated text (RFC 4180): fields may be quoted, a quote inside a quoted field is
// doubled, and a quoted field may hold commas and line breaks. Lines end in CRLF or LF; a final line
// break does not start another record. Cells are kept as their UTF-8 bytes; a leading byte-order mark
// is dropped, as spreadsheet programs write one.
class CsvTable {
public:
    using Row = std::vector<std::string>;

    [[nodiscard]] static tl::expected<CsvTable, CsvError> Parse(std::string_view text);

    [[nodiscard]] const std::vector<Row>& Rows() const { return _rows; }

private:
    std::vector<Row> _rows;
};

} // namespace GoogleSheets
