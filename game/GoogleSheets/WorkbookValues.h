#pragma once

#include <string>
#include <string_view>

namespace GoogleSheets {

// The text a workbook cell gives the import, matching what the same cell gives in a CSV export.
class WorkbookValues {
public:
    // A stored number as the shortest decimal text, without an exponent, that reads back as the same
    // double: "0.25000000000000001" and "0.25" both give "0.25", "3" and "3.0" give "3", "1E+6" gives
    // "1000000". A text that is not a finite number stays as it is, so the import reports it.
    [[nodiscard]] static std::string NumberText(std::string_view stored);
    // The same for a number already read, as the online sheet sends it.
    [[nodiscard]] static std::string NumberText(double value);

    // A logical cell as spreadsheets show it: "TRUE" or "FALSE".
    [[nodiscard]] static std::string BooleanText(bool value);

    // Spreadsheet programs hold at most 32767 characters in a cell; four bytes each in UTF-8 is the
    // most any real cell needs, and more is refused rather than copied into every cell that uses it.
    static constexpr std::size_t MaxCellBytes = 4 * 32767;
};

} // namespace GoogleSheets
