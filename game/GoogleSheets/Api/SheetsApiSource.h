#pragma once

#include "engine/services/SpreadsheetClient.h"
#include "game/GoogleSheets/ISheetSource.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tl/expected.hpp>

namespace GoogleSheets::Api {

// The designers' workbook as the online spreadsheet, read as its service account. Each sheet is asked
// for once and whole, by its name alone: a request for a fixed range could reach past the sheet's grid
// (a sheet that ends at its last row), which the service refuses, and the rows below a range must be
// seen however far they go. The cells come unformatted and read as a saved workbook's do.
class SheetsApiSource : public ISheetSource {
public:
    SheetsApiSource(std::string sheetID, std::unique_ptr<Engine::SpreadsheetClient> client);

    // The source named by a settings file (see GoogleSheetsSettings). `options` sets how the client
    // waits; the settings' "apiBaseUrl" and "tokenUri" replace its addresses.
    [[nodiscard]] static tl::expected<std::unique_ptr<SheetsApiSource>, ImportError>
    FromSettingsFile(const std::filesystem::path& path, Engine::SpreadsheetClientOptions options = {});

    [[nodiscard]] tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) override;
    [[nodiscard]] tl::expected<std::optional<FilledCell>, ImportError>
    FirstCellOutside(std::string_view sheet, CellAddress last) override;

    // The range that names all of a sheet, its name always quoted ('Levels(branchB)'), so that no sheet
    // name can be taken for a cell or a named range.
    [[nodiscard]] static std::string SheetRange(std::string_view sheet);

private:
    // All rows of the sheet from A1, asked for on first use. `where` names the read in a message.
    [[nodiscard]] tl::expected<const std::vector<Row>*, ImportError> Sheet(std::string_view sheet,
                                                                           std::string_view where);

    std::string _sheetID;
    std::unique_ptr<Engine::SpreadsheetClient> _client;
    std::map<std::string, std::vector<Row>, std::less<>> _sheets;
};

} // namespace GoogleSheets::Api
