#include "game/GoogleSheets/Api/SheetsApiSource.h"

#include "engine/services/ServiceAccountCredentials.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/Api/GoogleSheetsSettings.h"

namespace GoogleSheets::Api {

SheetsApiSource::SheetsApiSource(std::string sheetID, std::unique_ptr<Engine::SpreadsheetClient> client)
    : _sheetID(std::move(sheetID)), _client(std::move(client)) {}

tl::expected<std::unique_ptr<SheetsApiSource>, ImportError>
SheetsApiSource::FromSettingsFile(const std::filesystem::path& path,
                                  Engine::SpreadsheetClientOptions options) {
    auto settings = GoogleSheetsSettings::FromFile(path);
    if (!settings) {
        return tl::unexpected(settings.error());
    }
    auto credentials = Engine::ServiceAccountCredentials::FromFile(settings->clientSecrets);
    if (!credentials) {
        return tl::unexpected(ImportError{credentials.error()});
    }
    if (settings->apiBaseUrl) {
        options.apiBaseUrl = *settings->apiBaseUrl;
    }
    if (settings->tokenUri) {
        options.tokenUri = *settings->tokenUri;
    }
    auto client = Engine::SpreadsheetClient::Create(std::move(*credentials), std::move(options));
    if (!client) {
        return tl::unexpected(ImportError::At(path.string(), client.error()));
    }
    return std::make_unique<SheetsApiSource>(std::move(settings->sheetID), std::move(*client));
}

tl::expected<std::vector<ISheetSource::Row>, ImportError>
SheetsApiSource::GetRows(const ReaderParams& reader) {
    const auto range = ServiceRange(reader);
    if (!range) {
        return tl::unexpected(range.error());
    }
    auto rows = _client->GetValues(_sheetID, *range);
    if (!rows) {
        return tl::unexpected(ImportError::At(reader.Range(), rows.error()));
    }
    return std::move(*rows);
}

tl::expected<std::string, ImportError> SheetsApiSource::ServiceRange(const ReaderParams& reader) {
    for (const std::string& cell : {reader.FromCell(), reader.ToCell()}) {
        if (const auto parsed = A1Notation::ParseCell(cell); !parsed) {
            return tl::unexpected(ImportError::At(reader.Range(), parsed.error()));
        }
    }
    std::string range = "'";
    for (const char c : reader.Sheet()) {
        range += c;
        // A quote inside a quoted sheet name is doubled.
        if (c == '\'') {
            range += c;
        }
    }
    range += "'!";
    range += reader.FromCell();
    range += ':';
    range += reader.ToCell();
    return range;
}

} // namespace GoogleSheets::Api
