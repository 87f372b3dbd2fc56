#pragma once

#include "game/GoogleSheets/ISheetSource.h"
#include "game/GoogleSheets/ImportOutput.h"
#include "game/Services/DataManagementService/ConfigContainers.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace GoogleSheets {

// The game's import job: reads the designers' tables into a ConfigDatabase and writes it as the
// packaged configuration, ConfigTemplate.bytes, beside the localization tables.
class GoogleSheetsParser {
public:
    static constexpr std::string_view FileName = "ConfigTemplate";
    static constexpr std::string_view Extension = ".bytes";

    // The five containers, in the order the game's configuration holds them.
    [[nodiscard]] static tl::expected<Services::DataManagementService::ContainerList, ImportError>
    CreateDatabase(ISheetSource& source);

    [[nodiscard]] static Services::DataManagementService::ConfigDatabase
    RegisterContainer(Services::DataManagementService::ContainerList containers);

    // Adds the database's bytes to the output as ConfigTemplate.bytes.
    [[nodiscard]] static tl::expected<void, ImportError>
    SaveDatabase(const Services::DataManagementService::ConfigDatabase& database, ImportOutput& output);

    // Adds Localization/<Language>.csv, one table per language column of the "Localization" sheet.
    [[nodiscard]] static tl::expected<void, ImportError> CreateLocalizationFiles(ISheetSource& source,
                                                                                 ImportOutput& output);

    // The whole import into `outFolder`: ConfigTemplate.bytes and the localization tables, all read
    // from `source` before anything is written. On any failure nothing there changes.
    [[nodiscard]] static tl::expected<void, ImportError> LoadDatabase(ISheetSource& source,
                                                                      const std::filesystem::path& outFolder);

    // Removes what an interrupted earlier run left in `outFolder`.
    static void ClearData(const std::filesystem::path& outFolder);
};

} // namespace GoogleSheets
