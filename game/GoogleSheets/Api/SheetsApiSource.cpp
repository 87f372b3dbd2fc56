/*
 * Fetches sheets through the spreadsheet client and serves row ranges from a copy in memory.
 * FromSettingsFile builds the object from settings, then credentials, then client, and stops at
 * the first failure. GetRows and FirstCellOutside both go through Sheet, which asks the service
 * when its map has no entry and turns typed cells into text; SheetRows then does the cutting and
 * searching. A stored sheet is kept for the life of the object, so later edits online are not
 * seen.
 */
#include "game/GoogleSheets/Api/SheetsApiSource.h"

#include "engine/services/ServiceAccountCredentials.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/Api/GoogleSheetsSettings.h"
#include "game/GoogleSheets/SheetRows.h"
#include "game/GoogleSheets/WorkbookValues.h"

#include <type_traits>
#include <variant>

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
    // An address in the settings file wins over the one the caller passed; an absent one leaves
    // the caller's options as they are.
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

tl::expected<const std::vector<ISheetSource::Row>*, ImportError>
SheetsApiSource::Sheet(std::string_view sheet, std::string_view where) {
    if (const auto found = _sheets.find(sheet); found != _sheets.end()) {
        return &found->second;
    }
    auto values = _client->GetValues(_sheetID, SheetRange(sheet));
    // A failed request is not stored, so the next read of the same sheet asks again.
    if (!values) {
        return tl::unexpected(ImportError::At(where, values.error()));
    }
    std::vector<Row> rows;
    rows.reserve(values->size());
    for (const auto& cells : *values) {
        Row row;
        row.reserve(cells.size());
        for (const auto& cell : cells) {
            // Text passes through as it is. Booleans have their own branch because the last one
            // takes whatever type is left and formats it as a number.
            row.push_back(std::visit(
                [](const auto& value) -> std::string {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        return value;
                    } else if constexpr (std::is_same_v<T, bool>) {
                        return WorkbookValues::BooleanText(value);
                    } else {
                        return WorkbookValues::NumberText(value);
                    }
                },
                cell));
        }
        rows.push_back(std::move(row));
    }
    // Elements of a std::map stay in place when others are added, so pointers handed out earlier
    // remain valid while this object lives.
    return &_sheets.emplace(std::string(sheet), std::move(rows)).first->second;
}

tl::expected<std::vector<ISheetSource::Row>, ImportError>
SheetsApiSource::GetRows(const ReaderParams& reader) {
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    // Both corners are parsed before the sheet is asked for, so a malformed range costs no
    // request. If both are bad, the first corner's error is returned.
    if (!from || !to) {
        return tl::unexpected(ImportError::At(reader.Range(), from ? to.error() : from.error()));
    }
    const auto sheet = Sheet(reader.Sheet(), reader.Range());
    if (!sheet) {
        return tl::unexpected(sheet.error());
    }
    return SheetRows::Cut(**sheet, *from, *to);
}

tl::expected<std::optional<FilledCell>, ImportError> SheetsApiSource::FirstCellOutside(std::string_view sheet,
                                                                                       CellAddress last) {
    // The sheet name also serves as the place named in an error, since no range is involved.
    const auto rows = Sheet(sheet, sheet);
    if (!rows) {
        return tl::unexpected(rows.error());
    }
    return SheetRows::FirstOutside(**rows, last);
}

std::string SheetsApiSource::SheetRange(std::string_view sheet) {
    std::string range = "'";
    // A sheet called Bob's comes out as 'Bob''s', outer quotes included.
    for (const char c : sheet) {
        range += c;
        // A quote inside a quoted sheet name is doubled.
        if (c == '\'') {
            range += c;
        }
    }
    range += '\'';
    return range;
}

} // namespace GoogleSheets::Api
