#pragma once

#include "engine/services/SpreadsheetClient.h"
#include "game/GoogleSheets/ISheetSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <tl/expected.hpp>

namespace GoogleSheets::Api {

// The designers' workbook as the online spreadsheet, read range by range as its service account.
class SheetsApiSource : public ISheetSource {
public:
    SheetsApiSource(std::string sheetID, std::unique_ptr<Engine::SpreadsheetClient> client);

    // The source named by a settings file (see GoogleSheetsSettings). `options` sets how the client
    // waits; the settings' "apiBaseUrl" and "tokenUri" replace its addresses.
    [[nodiscard]] static tl::expected<std::unique_ptr<SheetsApiSource>, ImportError>
    FromSettingsFile(const std::filesystem::path& path, Engine::SpreadsheetClientOptions options = {});

    [[nodiscard]] tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) override;

    // The reader's range as the service reads it: the sheet name always quoted ('Levels(branchB)'!A2:E109),
    // so that no sheet name can be taken for a cell or a named range.
    [[nodiscard]] static tl::expected<std::string, ImportError> ServiceRange(const ReaderParams& reader);

private:
    std::string _sheetID;
    std::unique_ptr<Engine::SpreadsheetClient> _client;
};

} // namespace GoogleSheets::Api
