#include "game/GoogleSheets/GoogleSheetsParser.h"

#include "engine/core/Log.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/GoogleSheetExtansion.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "game/GoogleSheets/RowsBelowRange.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationFiles.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"

#include <map>
#include <memory>
#include <type_traits>

namespace GoogleSheets {

namespace {

using namespace GoogleSheetsSettings;
using namespace Services::DataManagementService;

// Every lookup finds a level by its id, so two rows with one id would hide one of them.
tl::expected<std::vector<LevelParams>, ImportError>
UniqueLevels(const ReaderParams& reader, tl::expected<std::vector<LevelParams>, ImportError> rows) {
    if (!rows) {
        return rows;
    }
    const auto from = A1Notation::ParseCell(reader.FromCell());
    std::map<std::string, std::size_t> seen;
    for (std::size_t index = 0; index < rows->size(); ++index) {
        const std::size_t sheetRow = from->row + index;
        const auto [at, added] = seen.emplace((*rows)[index].levelId, sheetRow);
        if (!added) {
            std::string where = reader.Sheet();
            where += '!';
            where += A1Notation::CellName(from->column, sheetRow);
            std::string reason = "duplicate levelId '";
            reason += (*rows)[index].levelId;
            reason += "', first in row ";
            reason += std::to_string(at->second);
            return tl::unexpected(GoogleSheetExtansion::Error(where, reason));
        }
    }
    return rows;
}

template <class TContainer, class TRecord, class TReader>
tl::expected<void, ImportError> Add(ContainerList& containers, ISheetSource& source) {
    const TReader reader;
    auto rows = GoogleSheetExtansion::SetParams<TRecord>(source, reader);
    if constexpr (std::is_same_v<TRecord, LevelParams>) {
        rows = UniqueLevels(reader, std::move(rows));
    }
    if (!rows) {
        return tl::unexpected(rows.error());
    }
    if (auto checked = RowsBelowRange::CheckNothingBelow(source, reader); !checked) {
        return checked;
    }
    containers.push_back(std::make_unique<TContainer>(std::move(*rows)));
    return {};
}

} // namespace

tl::expected<ContainerList, ImportError> GoogleSheetsParser::CreateDatabase(ISheetSource& source) {
    ContainerList containers;
    for (const auto& add : {Add<DailyRewardContainer, DailyRewardParams, DailyRewardReader>,
                            Add<LevelDataContainer, LevelParams, LevelDataReader>,
                            Add<LevelBranchBDataContainer, LevelParams, LevelBranchBDataReader>,
                            Add<AchievementsContainer, AchievementsParams, AchievementsReader>,
                            Add<StarsRewardContainer, StarsRewardParams, StarsRewardReader>}) {
        if (auto added = add(containers, source); !added) {
            return tl::unexpected(added.error());
        }
    }
    return containers;
}

ConfigDatabase GoogleSheetsParser::RegisterContainer(ContainerList containers) {
    ConfigDatabase database;
    database.RegisterContainers(std::move(containers));
    return database;
}

tl::expected<void, ImportError> GoogleSheetsParser::SaveDatabase(const ConfigDatabase& database,
                                                                 ImportOutput& output) {
    auto bytes = DatabaseSchema().Write(database);
    if (!bytes) {
        return tl::unexpected(ImportError{"cannot serialise the configuration: " + bytes.error().message});
    }
    std::string name(FileName);
    name += Extension;
    if (auto added = output.Add(name, std::move(*bytes)); !added) {
        return tl::unexpected(ImportError{added.error()});
    }
    return {};
}

tl::expected<void, ImportError> GoogleSheetsParser::CreateLocalizationFiles(ISheetSource& source,
                                                                            ImportOutput& output) {
    using GoogleSheetsHelper::Scripts::Runtime::LocalizationParser::LocalizationFiles;
    const auto rows = LocalizationFiles::ReadSheet(source);
    if (!rows) {
        return tl::unexpected(rows.error());
    }

    if (auto added = LocalizationFiles::AddTables(*rows, output); !added) {
        return tl::unexpected(ImportError{added.error()});
    }
    return {};
}

tl::expected<void, ImportError> GoogleSheetsParser::LoadDatabase(ISheetSource& source,
                                                                 const std::filesystem::path& outFolder) {
    auto containers = CreateDatabase(source);
    if (!containers) {
        return tl::unexpected(containers.error());
    }
    const ConfigDatabase database = RegisterContainer(std::move(*containers));
    ImportOutput output;
    if (auto saved = SaveDatabase(database, output); !saved) {
        return saved;
    }
    if (auto localized = CreateLocalizationFiles(source, output); !localized) {
        return localized;
    }
    if (auto committed = output.Commit(outFolder); !committed) {
        return tl::unexpected(ImportError{committed.error()});
    }
    Engine::Debug::Log("<color=green>Google sheets data successfully loaded!</color>");
    return {};
}

void GoogleSheetsParser::ClearData(const std::filesystem::path& outFolder) {
    ImportOutput::ClearData(outFolder);
}

} // namespace GoogleSheets
