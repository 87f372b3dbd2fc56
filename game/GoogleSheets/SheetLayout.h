#pragma once

#include "game/GoogleSheets/ISheetSource.h"
#include "game/GoogleSheets/ImportError.h"
#include "game/GoogleSheets/ReaderParams.h"

#include <tl/expected.hpp>

namespace GoogleSheets {

// The shape every sheet of the import has: row 1 names the columns exactly as the design sheet does,
// and nothing lies right of the last of them or below the range the game reads. The game reads fixed
// cells, so an inserted or swapped column, a number split by a comma into two cells, or a row added
// past the end would otherwise put values into the wrong fields or drop them without a word.
class SheetLayout {
public:
    // Fails naming the first cell, in reading order, that breaks the shape.
    [[nodiscard]] static tl::expected<void, ImportError> Check(ISheetSource& source,
                                                               const ReaderParams& reader);

private:
    [[nodiscard]] static tl::expected<void, ImportError> CheckHeader(ISheetSource& source,
                                                                     const ReaderParams& reader);
};

} // namespace GoogleSheets
