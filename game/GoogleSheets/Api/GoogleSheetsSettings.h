#pragma once

#include "game/GoogleSheets/ImportError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <tl/expected.hpp>

namespace GoogleSheets::Api {

// Which online spreadsheet the import reads and as whom, from a JSON settings file of the authoring
// environment:
//   {"sheetID": "...", "clientSecrets": "service-account.json",
//    "apiBaseUrl": "https://...", "tokenUri": "https://..."}   (the last two optional)
// `clientSecrets` is the path of the service account's key file; a relative path is taken from the
// settings file's folder. The key itself never goes into the settings.
class GoogleSheetsSettings {
public:
    [[nodiscard]] static tl::expected<GoogleSheetsSettings, ImportError>
    FromFile(const std::filesystem::path& path);

    std::string sheetID;
    std::filesystem::path clientSecrets;
    std::optional<std::string> apiBaseUrl;
    std::optional<std::string> tokenUri;
};

} // namespace GoogleSheets::Api
