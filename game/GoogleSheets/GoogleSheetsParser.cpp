/*
 * Reads the configuration tables and the localization sheet from one source, checks them, and
 * writes the results as a single set of files. LoadDatabase drives the rest: CreateDatabase reads
 * and checks the tables, RegisterContainer gathers them into a database, and SaveDatabase and
 * CreateLocalizationFiles add their files to a shared ImportOutput. That output is committed last,
 * so an error in an earlier step returns before the output folder is changed. Steps stop at the
 * first error and hand it up as an ImportError.
 */
#include "game/GoogleSheets/GoogleSheetsParser.h"

#include "engine/core/Log.h"
#include "game/GoogleSheets/GoogleSheetExtansion.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "game/GoogleSheets/SheetLayout.h"
#include "game/GoogleSheets/TableRules.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationFiles.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"

#include <memory>

namespace GoogleSheets {

namespace {

using namespace GoogleSheetsSettings;
using namespace Services::DataManagementService;

// One table: its sheet's layout first, since a shifted or missing column explains the cells that
// follow, then its rows.
template <class TRecord, class TReader>
tl::expected<std::vector<TRecord>, ImportError> ReadTable(ISheetSource& source, const TReader& reader) {
    if (auto layout = SheetLayout::Check(source, reader); !layout) {
        return tl::unexpected(layout.error());
    }
    // SetParams looks the columns up by TRecord, so the record type must be the one the reader was
    // made for; any other finds no columns and trips its assert.
    return GoogleSheetExtansion::SetParams<TRecord>(source, reader);
}

// Takes one field from each row, in row order. The member pointer lets the same numbering check
// serve records that name their number differently, such as `day` and `id`.
template <class TRecord>
std::vector<std::int32_t> Numbers(const std::vector<TRecord>& rows, std::int32_t TRecord::*number) {
    std::vector<std::int32_t> numbers;
    for (const TRecord& row : rows) {
        numbers.push_back(row.*number);
    }
    return numbers;
}

// A level table: numbered 1 to N, each level playing only kinds that have a model.
tl::expected<std::vector<LevelParams>, ImportError>
ReadLevels(ISheetSource& source, const ReaderParams& reader, const ItemCatalog& catalog) {
    auto levels = ReadTable<LevelParams>(source, reader);
    if (!levels) {
        return levels;
    }
    // All three checks run while the list is being built, so none may rely on an earlier one
    // having passed. The loop then returns the first failure in the order listed, which puts
    // uniqueness ahead of numbering and numbering ahead of the kinds.
    for (const auto& check : {TableRules::CheckUniqueLevels(reader, *levels),
                              TableRules::CheckNumbering(reader, TableRules::LevelNumbers(*levels), "level"),
                              TableRules::CheckKinds(reader, *levels, catalog)}) {
        if (!check) {
            return tl::unexpected(check.error());
        }
    }
    return levels;
}

} // namespace

tl::expected<ContainerList, ImportError> GoogleSheetsParser::CreateDatabase(ISheetSource& source,
                                                                            const ItemCatalog& catalog) {
    const DailyRewardReader dailyReader;
    auto days = ReadTable<DailyRewardParams>(source, dailyReader);
    if (!days) {
        return tl::unexpected(days.error());
    }
    // Unlike the level tables, this one also hands the check a row count, taken from the reader's
    // own range, A2 to E8. Changing that range therefore changes what the check is given.
    if (auto numbered = TableRules::CheckNumbering(dailyReader, Numbers(*days, &DailyRewardParams::day),
                                                   "day", TableRules::RangeRows(dailyReader));
        !numbered) {
        return tl::unexpected(numbered.error());
    }

    const LevelDataReader levelReader;
    const LevelBranchBDataReader branchBReader;
    auto levels = ReadLevels(source, levelReader, catalog);
    if (!levels) {
        return tl::unexpected(levels.error());
    }
    auto branchB = ReadLevels(source, branchBReader, catalog);
    if (!branchB) {
        return tl::unexpected(branchB.error());
    }
    // Comparing sizes is enough here: ReadLevels has already checked that each table is numbered
    // from 1 to N, so equal sizes mean the same level numbers in both.
    if (auto same = TableRules::CheckSameLevels(levelReader, levels->size(), branchBReader, branchB->size());
        !same) {
        return tl::unexpected(same.error());
    }

    // The achievement ids are the kinds of achievement, one row for each.
    const AchievementsReader achievementsReader;
    auto achievements = ReadTable<AchievementsParams>(source, achievementsReader);
    if (!achievements) {
        return tl::unexpected(achievements.error());
    }
    if (auto numbered =
            TableRules::CheckNumbering(achievementsReader, Numbers(*achievements, &AchievementsParams::id),
                                       "achievement", static_cast<std::size_t>(AchievementsTypeCount));
        !numbered) {
        return tl::unexpected(numbered.error());
    }

    auto stars = ReadTable<StarsRewardParams>(source, StarsRewardReader{});
    if (!stars) {
        return tl::unexpected(stars.error());
    }

    ContainerList containers;
    // The tables are moved into containers only once all of them have been read and checked, so no
    // partial list is ever returned.
    containers.push_back(std::make_unique<DailyRewardContainer>(std::move(*days)));
    containers.push_back(std::make_unique<LevelDataContainer>(std::move(*levels)));
    containers.push_back(std::make_unique<LevelBranchBDataContainer>(std::move(*branchB)));
    containers.push_back(std::make_unique<AchievementsContainer>(std::move(*achievements)));
    containers.push_back(std::make_unique<StarsRewardContainer>(std::move(*stars)));
    return containers;
}

// Takes the list by value because it holds unique pointers: the caller has to move it in and gives
// it up.
ConfigDatabase GoogleSheetsParser::RegisterContainer(ContainerList containers) {
    ConfigDatabase database;
    database.RegisterContainers(std::move(containers));
    return database;
}

tl::expected<void, ImportError> GoogleSheetsParser::SaveDatabase(const ConfigDatabase& database,
                                                                 ImportOutput& output) {
    // Serialising comes first, so its failure leaves `output` untouched. Both kinds of failure are
    // turned into ImportError, which leaves callers one error type to handle.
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

tl::expected<std::size_t, ImportError> GoogleSheetsParser::CreateLocalizationFiles(ISheetSource& source,
                                                                                   ImportOutput& output) {
    using GoogleSheetsHelper::Scripts::Runtime::LocalizationParser::LocalizationFiles;
    const auto rows = LocalizationFiles::ReadSheet(source);
    if (!rows) {
        return tl::unexpected(rows.error());
    }
    // The tables are added before the game's keys are checked, so when CheckGameKeys fails
    // `output` may already hold them. A caller must then drop the output, not commit it;
    // LoadDatabase does so because its output is a local that ends with the return.
    if (auto added = LocalizationFiles::AddTables(*rows, output); !added) {
        return tl::unexpected(ImportError{added.error()});
    }
    return LocalizationFiles::CheckGameKeys(*rows);
}

tl::expected<ImportSummary, ImportError>
GoogleSheetsParser::LoadDatabase(ISheetSource& source, const std::filesystem::path& outFolder,
                                 const ItemCatalog& catalog) {
    auto containers = CreateDatabase(source, catalog);
    if (!containers) {
        return tl::unexpected(containers.error());
    }
    ImportSummary summary;
    // Counted before the list is moved into the database below. Five containers and one more sheet
    // make 6.
    summary.sheets = containers->size() + 1; // and the localization sheet
    const ConfigDatabase database = RegisterContainer(std::move(*containers));
    // Each container type asked for here is one that CreateDatabase pushes, which is what lets the
    // results be dereferenced directly. A table added or dropped there needs the same change in
    // this sum.
    summary.rows = database.GetContainer<DailyRewardContainer>()->Data.size() +
                   database.GetContainer<LevelDataContainer>()->Data.size() +
                   database.GetContainer<LevelBranchBDataContainer>()->Data.size() +
                   database.GetContainer<AchievementsContainer>()->Data.size() +
                   database.GetContainer<StarsRewardContainer>()->Data.size();
    ImportOutput output;
    if (auto saved = SaveDatabase(database, output); !saved) {
        return tl::unexpected(saved.error());
    }
    const auto keys = CreateLocalizationFiles(source, output);
    if (!keys) {
        return tl::unexpected(keys.error());
    }
    summary.rows += *keys;
    // The only step that changes `outFolder`. It has to stay behind the localization step, or a
    // bad key sheet would leave a new configuration beside old language tables.
    if (auto committed = output.Commit(outFolder); !committed) {
        return tl::unexpected(ImportError{committed.error()});
    }
    summary.files = output.Paths();
    Engine::Debug::Log("<color=green>Google sheets data successfully loaded!</color>");
    return summary;
}

// LoadDatabase does not call this; it serves a caller who wants the folder put right without
// running an import.
void GoogleSheetsParser::ClearData(const std::filesystem::path& outFolder) {
    ImportOutput::ClearData(outFolder);
}

} // namespace GoogleSheets
