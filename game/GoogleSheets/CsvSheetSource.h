#pragma once

#include "game/GoogleSheets/ISheetSource.h"

#include <filesystem>

namespace GoogleSheets {

// The workbook as one CSV file per sheet, named after the sheet ("Levels" reads Levels.csv). Row 1 of
// a file is row 1 of the sheet.
class CsvSheetSource : public ISheetSource {
public:
    explicit CsvSheetSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    [[nodiscard]] tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) override;

private:
    std::filesystem::path _folder;
};

} // namespace GoogleSheets
