#pragma once

#include "game/GoogleSheets/ISheetSource.h"
#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <cstddef>
#include <string>
#include <tl/expected.hpp>

namespace GoogleSheets {

// The rows of a sheet just below a reader's range, in the same columns. The game reads fixed ranges, so a
// row a designer adds past the end (the 109th level, the 98th localization key) would be dropped without a
// word; the import looks there and stops instead.
class RowsBelowRange : public ReaderParams {
public:
    static constexpr std::size_t Lookahead = 1000; // rows below the range that are looked at

    explicit RowsBelowRange(const ReaderParams& reader);

    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return _fromCell; }
    [[nodiscard]] std::string ToCell() const override { return _toCell; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override { return {}; }

    // Fails, naming the first filled cell below the range, when the sheet goes on past it.
    [[nodiscard]] static tl::expected<void, ImportError> CheckNothingBelow(ISheetSource& source,
                                                                           const ReaderParams& reader);

private:
    std::string _sheet;
    std::string _range;
    std::string _fromCell;
    std::string _toCell;
    std::size_t _firstColumn = 0;
    std::size_t _firstRow = 1;
};

} // namespace GoogleSheets
