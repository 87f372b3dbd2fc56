#pragma once

#include "game/GoogleSheets/ISheetSource.h"
#include "game/GoogleSheets/ImportOutput.h"
#include "game/GoogleSheets/ItemCatalog.h"
#include "game/Services/DataManagementService/ConfigContainers.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// What an import read and wrote.
struct ImportSummary {
    std::size_t sheets = 0;
    std::size_t rows = 0;           // table rows and localization keys
    std::vector<std::string> files; // paths inside the output folder, in the order written
};

// The game's import job: reads the designers' tables into a ConfigDatabase and writes it as the
// packaged configuration, ConfigTemplate.bytes, beside the localization tables.
class GoogleSheetsParser {
public:
    static constexpr std::string_view FileName = "ConfigTemplate";
    static constexpr std::string_view Extension = ".bytes";

    // The five containers, in the order the game's configuration holds them. Every level kind must be
    // one of `catalog`.
    [[nodiscard]] static tl::expected<Services::DataManagementService::ContainerList, ImportError>
    CreateDatabase(ISheetSource& source, const ItemCatalog& catalog);

    [[nodiscard]] static Services::DataManagementService::ConfigDatabase
    RegisterContainer(Services::DataManagementService::ContainerList containers);

    // Adds the database's bytes to the output as ConfigTemplate.bytes.
    [[nodiscard]] static tl::expected<void, ImportError>
    SaveDatabase(const Services::DataManagementService::ConfigDatabase& database, ImportOutput& output);

    // Adds Localization/<Language>.csv, one table per language column of the "Localization" sheet;
    // returns how many keys the sheet holds.
    [[nodiscard]] static tl::expected<std::size_t, ImportError> CreateLocalizationFiles(ISheetSource& source,
                                                                                        ImportOutput& output);

    // The whole import into `outFolder`: ConfigTemplate.bytes and the localization tables, all read
    // from `source` before anything is written. On any failure nothing there changes.
    [[nodiscard]] static tl::expected<ImportSummary, ImportError>
    LoadDatabase(ISheetSource& source, const std::filesystem::path& outFolder, const ItemCatalog& catalog);

    // Puts back what an interrupted earlier run left in `outFolder`.
    static void ClearData(const std::filesystem::path& outFolder);
};

} // namespace GoogleSheets
