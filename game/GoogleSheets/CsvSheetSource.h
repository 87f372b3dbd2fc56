#pragma once

#include "game/GoogleSheets/ISheetSource.h"

#include <filesystem>
#include <map>
#include <string>

namespace GoogleSheets {

// The workbook as one CSV file per sheet, named after the sheet ("Levels" reads Levels.csv). Row 1 of
// a file is row 1 of the sheet. A file must be UTF-8 text; each is read once.
class CsvSheetSource : public ISheetSource {
public:
    explicit CsvSheetSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    [[nodiscard]] tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) override;
    [[nodiscard]] tl::expected<std::optional<FilledCell>, ImportError>
    FirstCellOutside(std::string_view sheet, CellAddress last) override;

private:
    // Every row of the sheet's file, from row 1.
    [[nodiscard]] tl::expected<const std::vector<Row>*, ImportError> Sheet(const std::string& sheet);

    std::filesystem::path _folder;
    std::map<std::string, std::vector<Row>, std::less<>> _sheets;
};

} // namespace GoogleSheets
