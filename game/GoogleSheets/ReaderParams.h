#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

namespace GoogleSheets {

// Which columns of the range a record class takes, as 0-based indexes within the range, in the order
// the record's SetValues expects them.
struct ReadSetupEntry {
    std::type_index record;
    std::vector<std::size_t> columns;
};

// One sheet range to import: the sheet, the corner cells and which columns each record takes.
class ReaderParams {
public:
    virtual ~ReaderParams() = default;

    [[nodiscard]] virtual std::string Sheet() const = 0;
    [[nodiscard]] virtual std::string FromCell() const = 0;
    [[nodiscard]] virtual std::string ToCell() const = 0;
    [[nodiscard]] virtual std::vector<ReadSetupEntry> ReadSetup() const = 0;

    // The names row 1 of the sheet holds over the range's columns, as the design sheet has them; none
    // for a range that is read without a header check.
    [[nodiscard]] virtual std::vector<std::string> Header() const { return {}; }
    // What most likely put a cell right of the header's last column in a row of this sheet.
    [[nodiscard]] virtual std::string ExtraCellHint() const { return {}; }

    [[nodiscard]] std::string Range() const {
        std::string range = Sheet();
        range += '!';
        range += FromCell();
        range += ':';
        range += ToCell();
        return range;
    }
};

} // namespace GoogleSheets
