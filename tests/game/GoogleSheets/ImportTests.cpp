#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/ImportOutput.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <set>
#include <string>

namespace {

using namespace GoogleSheets;
using namespace GoogleSheets::GoogleSheetsSettings;
using namespace Services::DataManagementService;
namespace fs = std::filesystem;

const fs::path SourceRoot = fs::path(KORVANE_TEST_FIXTURES).parent_path().parent_path();

// A complete workbook of one row per table, as the designers' files are laid out.
std::map<std::string, std::string> SmallWorkbook() {
    return {
        {"DailyReward", "day,coins,Undo,Hint,Shuffle\n1,50,0,0,1\n"},
        {"Levels",
         "levelId,itemsTypeCount,itemsId,newItemsAfterLevel,pigProbability\n1,2,\"a,b,c\",\"a,b\",0\n"},
        {"Levels(branchB)",
         "levelId,itemsTypeCount,itemsId,newItemsAfterLevel,pigProbability\n1,2,\"a,b\",0,0.5\n"},
        {"Achivments", "id,goalValues,coinRewards\n1,10/20,5/10\n"},
        {"StarsReward", "id,coins,Undo,Hint,Shuffle\n1,25,0,1,0\n"},
        {"Localization", "Key,English,Russian\nhello,\"Hello, you\",Привет\n"},
    };
}

class Import : public ::testing::Test {
protected:
    void Write(const std::map<std::string, std::string>& sheets) {
        for (const auto& [sheet, text] : sheets) {
            std::ofstream(workbook.Path() / (sheet + ".csv"), std::ios::binary | std::ios::trunc) << text;
        }
    }
    tl::expected<void, ImportError> Run(const fs::path& out) {
        CsvSheetSource source(workbook.Path());
        return GoogleSheetsParser::LoadDatabase(source, out);
    }
    static std::vector<std::byte> Bytes(const fs::path& path) { return Engine::ReadFile(path).value(); }

    TestSupport::LogCapture log;
    TestSupport::TempFolder workbook;
    TestSupport::TempFolder out;
};

TEST_F(Import, WritesTheFiveTablesInOrder) {
    Write(SmallWorkbook());
    ASSERT_TRUE(Run(out.Path()));
    EXPECT_TRUE(log.Contains("<color=green>Google sheets data successfully loaded!</color>"));
    const auto database = DatabaseSchema().Read<ConfigDatabase>(Bytes(out.Path() / "ConfigTemplate.bytes"));
    ASSERT_TRUE(database) << database.error().message;
    const auto& containers = database->Containers();
    ASSERT_EQ(containers.size(), 5U);
    EXPECT_NE(dynamic_cast<DailyRewardContainer*>(containers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LevelDataContainer*>(containers[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<LevelBranchBDataContainer*>(containers[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<AchievementsContainer*>(containers[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<StarsRewardContainer*>(containers[4].get()), nullptr);
    EXPECT_EQ(database->GetContainer<LevelBranchBDataContainer>()->Data.at(0).pigProbability, 0.5F);
    EXPECT_THAT(database->GetContainer<LevelDataContainer>()->Data.at(0).newItemsAfterLevel,
                ::testing::ElementsAre("a", "b"));
    EXPECT_FALSE(fs::exists(out.Path() / ImportOutput::StagingFolder));
}

TEST_F(Import, WritesOneLocalizationTablePerLanguage) {
    Write(SmallWorkbook());
    ASSERT_TRUE(Run(out.Path()));
    EXPECT_EQ(Engine::ReadTextFile(out.Path() / "Localization" / "English.csv").value(),
              "Key,English\nhello,\"Hello, you\"\n");
    EXPECT_EQ(Engine::ReadTextFile(out.Path() / "Localization" / "Russian.csv").value(),
              "Key,Russian\nhello,Привет\n");
}

TEST_F(Import, SameWorkbookGivesSameBytes) {
    Write(SmallWorkbook());
    TestSupport::TempFolder again;
    ASSERT_TRUE(Run(out.Path()));
    ASSERT_TRUE(Run(again.Path()));
    EXPECT_EQ(Bytes(out.Path() / "ConfigTemplate.bytes"), Bytes(again.Path() / "ConfigTemplate.bytes"));
}

TEST_F(Import, ReadsOnlyTheRange) {
    auto sheets = SmallWorkbook();
    // Columns past C are outside the achievements range; blank rows below a table too.
    sheets["Achivments"] = "id,goalValues,coinRewards\n1,10/20,5/10,notes\n";
    for (int row = 3; row <= 10; ++row) {
        sheets["Achivments"] += std::to_string(row - 1) + ",5,1\n";
    }
    sheets["Achivments"] += ",,,notes below\n";
    sheets["StarsReward"] += ",,,,\n\n";
    Write(sheets);
    ASSERT_TRUE(Run(out.Path()));
    const auto database = DatabaseSchema().Read<ConfigDatabase>(Bytes(out.Path() / "ConfigTemplate.bytes"));
    ASSERT_TRUE(database);
    EXPECT_EQ(database->GetContainer<AchievementsContainer>()->Data.size(), 9U);
    EXPECT_EQ(database->GetContainer<StarsRewardContainer>()->Data.size(), 1U);
}

// `count` rows of a sheet's records, numbered from 1, the way `line` writes one.
std::string Rows(int count, std::string (*line)(int)) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        rows += line(i);
    }
    return rows;
}
std::string AchievementRow(int id) {
    return std::to_string(std::min(id, 9)) + ",5,1\n";
}
std::string LocalizationRow(int index) {
    return "key" + std::to_string(index) + ",text,текст\n";
}

struct BadCell {
    const char* name;
    const char* sheet;
    std::string text; // the sheet's rows after the header
    std::string message;
};

class ImportFailure : public Import, public ::testing::WithParamInterface<BadCell> {};

TEST_P(ImportFailure, NamesSheetCellAndReasonAndWritesNothing) {
    auto sheets = SmallWorkbook();
    auto& sheet = sheets[GetParam().sheet];
    sheet = sheet.substr(0, sheet.find('\n') + 1) + GetParam().text;
    Write(sheets);
    const std::string previous = "the previous configuration";
    std::ofstream(out.Path() / "ConfigTemplate.bytes") << previous;

    const auto imported = Run(out.Path());
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error().message, GetParam().message);
    EXPECT_EQ(Engine::ReadTextFile(out.Path() / "ConfigTemplate.bytes").value(), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(out.Path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ImportFailure,
    ::testing::Values(
        BadCell{"notWhole", "Levels", "1,2,\"a,b\",0,0\n2,x,\"a,b\",0,0\n",
                "Levels!B3: expected a whole number, found 'x'"},
        BadCell{"decimalComma", "Levels", "1,2,\"a,b\",0,\"0,5\"\n",
                "Levels!E2: expected a number from 0 to 1 with a '.' decimal point, found '0,5'"},
        BadCell{"probabilityAboveOne", "Levels(branchB)", "1,2,\"a,b\",0,1.5\n",
                "Levels(branchB)!E2: expected a number from 0 to 1 with a '.' decimal point, found '1.5'"},
        BadCell{"moreKindsThanListed", "Levels", "1,3,\"a,b,a\",0,0\n",
                "Levels!B2: expected a number of kinds from 1 to 2 (the different kinds listed), found '3'"},
        BadCell{"emptyKind", "Levels", "1,1,\"a,,b\",0,0\n",
                "Levels!C2: expected item kinds separated by commas, found 'a,,b'"},
        BadCell{"emptyNewItems", "Levels", "1,1,a,,0\n",
                "Levels!D2: expected item kinds separated by commas, or 0, found ''"},
        BadCell{"blankLevelId", "Levels", ",2,\"a,b\",0,0\n",
                "Levels!A2: expected the level number, found ''"},
        BadCell{"shortRow", "Levels", "1,2,\"a,b\",0\n", "Levels!E2: the row ends before this column"},
        BadCell{"blankRowInside", "Levels", "1,2,\"a,b\",0,0\n\n3,2,\"a,b\",0,0\n",
                "Levels!B3: the row ends before this column"},
        BadCell{"duplicateLevel", "Levels(branchB)", "1,2,\"a,b\",0,0\n2,2,\"a,b\",0,0\n1,2,\"a,b\",0,0\n",
                "Levels(branchB)!A4: duplicate levelId '1', first in row 2"},
        BadCell{"emptyRange", "Levels(branchB)", "", "Levels(branchB)!A2:E109: the range holds no rows"},
        BadCell{"negativeBooster", "DailyReward", "1,50,-1,0,0\n",
                "DailyReward!C2: expected a whole number not below 0, found '-1'"},
        BadCell{"tooLarge", "StarsReward", "1,99999999999,0,0,0\n",
                "StarsReward!B2: expected a whole number that fits 32 bits, found '99999999999'"},
        BadCell{"badGoal", "Achivments", "1,10/x,5/10\n",
                "Achivments!B2: expected whole numbers separated by '/', found '10/x'"},
        BadCell{"rewardsPerGoal", "Achivments", "1,10/20/30,5/10\n",
                "Achivments!C2: expected 3 coin rewards, one per goal, found '5/10'"},
        BadCell{"unknownAchievement", "Achivments", "10,5,1\n",
                "Achivments!A2: expected an achievement id from 1 to 9, found '10'"},
        BadCell{"duplicateKey", "Localization", "a,A,Б\na,C,Д\n",
                "Localization!A3: the key \"a\" is already in Localization!A2"},
        BadCell{
            "rowBelowTheRange", "Achivments", Rows(10, AchievementRow),
            "Achivments!A11: the sheet goes on below A2:C10, the range the game reads; widen the range or "
            "move the rows"},
        BadCell{
            "keyBelowTheRange", "Localization", Rows(97, LocalizationRow) + "\n\nlateKey,Late,Поздно\n",
            "Localization!A101: the sheet goes on below A1:C98, the range the game reads; widen the range or "
            "move the rows"},
        BadCell{"unclosedQuote", "Levels", "1,2,\"a,b\",0,0\n2,2,\"a,b,0,0\n",
                "Levels!C3: a quoted field is never closed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Import, MissingSheetNamesTheFile) {
    auto sheets = SmallWorkbook();
    sheets.erase("StarsReward");
    Write(sheets);
    const auto imported = Run(out.Path());
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error().message,
              "StarsReward: cannot read " + (workbook.Path() / "StarsReward.csv").string());
    EXPECT_FALSE(fs::exists(out.Path() / "ConfigTemplate.bytes"));
}

// A sheet name becomes a file name inside the workbook folder and nowhere else.
class NamedSheet : public ReaderParams {
public:
    explicit NamedSheet(std::string sheet) : _sheet(std::move(sheet)) {}
    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return "A2"; }
    [[nodiscard]] std::string ToCell() const override { return "B3"; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override { return {}; }

private:
    std::string _sheet;
};

TEST_F(Import, SheetNamesThatLeaveTheFolderAreRefused) {
    CsvSheetSource source(workbook.Path());
    for (const std::string sheet : {"../Levels", "/tmp/Levels", "a\\b", "..", ""}) {
        const auto rows = source.GetRows(NamedSheet(sheet));
        ASSERT_FALSE(rows) << sheet;
        EXPECT_EQ(rows.error().message, sheet + ": the sheet name cannot name a file");
    }
}

TEST(ImportOutputPaths, StayInsideTheOutputFolder) {
    for (const std::string path : {"ConfigTemplate.bytes", "Localization/English.csv"}) {
        EXPECT_TRUE(ImportOutput().Add(path, {})) << path;
    }
    for (const std::string path :
         {"../x.csv", "/etc/x", "Localization/../../x", "a//b", "a/", "", "a\\..\\b", ".korvane-import/x"}) {
        EXPECT_FALSE(ImportOutput().Add(path, {})) << path;
    }
}

TEST(ImportOutputFolders, OwnedFolderKeepsOnlyTheNewFiles) {
    TestSupport::TempFolder out;
    fs::create_directories(out.Path() / "Localization");
    std::ofstream(out.Path() / "Localization" / "Dropped.csv") << "old";
    std::ofstream(out.Path() / "Other.txt") << "not ours";
    ImportOutput output;
    std::ofstream(out.Path() / "Localization" / "notes.txt") << "not a table";
    ASSERT_TRUE(output.Own("Localization", ".csv"));
    ASSERT_TRUE(output.Add("Localization/English.csv", {std::byte{'k'}}));
    ASSERT_TRUE(output.Commit(out.Path()));
    EXPECT_EQ(Engine::ReadTextFile(out.Path() / "Localization" / "English.csv").value(), "k");
    EXPECT_FALSE(fs::exists(out.Path() / "Localization" / "Dropped.csv"));
    EXPECT_TRUE(fs::exists(out.Path() / "Localization" / "notes.txt"));
    EXPECT_TRUE(fs::exists(out.Path() / "Other.txt"));
    EXPECT_FALSE(fs::exists(out.Path() / ImportOutput::StagingFolder));
}

// The designers' workbook in design/: it imports, names only kinds of the catalog, and is what the
// packaged configuration holds.
TEST(DesignWorkbook, ImportsAndReproducesThePackagedConfiguration) {
    TestSupport::LogCapture log;
    TestSupport::TempFolder out;
    CsvSheetSource source(SourceRoot / "design");
    const auto imported = GoogleSheetsParser::LoadDatabase(source, out.Path());
    ASSERT_TRUE(imported) << imported.error().message;
    EXPECT_EQ(Engine::ReadFile(out.Path() / "ConfigTemplate.bytes").value(),
              Engine::ReadFile(SourceRoot / "resources" / "ConfigTemplate.bytes").value())
        << "resources/ConfigTemplate.bytes is out of date: import design/ again";
    for (const std::string language : {"English", "Russian"}) {
        const fs::path table = fs::path("Localization") / (language + ".csv");
        EXPECT_EQ(Engine::ReadFile(out.Path() / table).value(),
                  Engine::ReadFile(SourceRoot / "resources" / table).value())
            << "resources/" << table.string() << " is out of date: import design/ again";
    }

    std::set<std::string> catalog;
    for (const auto& entry : fs::directory_iterator(SourceRoot / "resources" / "Models" / "ItemsForLevel")) {
        catalog.insert(entry.path().stem().string());
    }
    catalog.erase("star_gold_coin_round"); // the piggy bank adds its coins itself
    const auto database =
        DatabaseSchema().Read<ConfigDatabase>(Engine::ReadFile(out.Path() / "ConfigTemplate.bytes").value());
    ASSERT_TRUE(database);
    for (const auto* table : {&database->GetContainer<LevelDataContainer>()->Data,
                              &database->GetContainer<LevelBranchBDataContainer>()->Data}) {
        ASSERT_EQ(table->size(), 108U);
        for (std::size_t index = 0; index < table->size(); ++index) {
            const LevelParams& level = (*table)[index];
            EXPECT_EQ(level.levelId, std::to_string(index + 1));
            const auto drawn = static_cast<std::int32_t>(level.itemsId.size());
            if (level.newItemsAfterLevel.empty()) {
                EXPECT_GT(drawn, level.itemsTypeCount)
                    << "level " << level.levelId << " would play the same every time";
            } else {
                // The kinds a level presents as new must be on its field: it draws every kind it lists.
                EXPECT_EQ(drawn, level.itemsTypeCount) << "level " << level.levelId;
                for (const auto& kind : level.newItemsAfterLevel) {
                    EXPECT_TRUE(std::ranges::find(level.itemsId, kind) != level.itemsId.end())
                        << "level " << level.levelId << " presents " << kind << " but does not play it";
                }
            }
            for (const auto* kinds : {&level.itemsId, &level.newItemsAfterLevel}) {
                for (const auto& kind : *kinds) {
                    EXPECT_TRUE(catalog.contains(kind)) << "level " << level.levelId << ": " << kind;
                }
            }
        }
    }
    EXPECT_EQ(database->GetContainer<DailyRewardContainer>()->Data.size(), 7U);
    EXPECT_EQ(database->GetContainer<AchievementsContainer>()->Data.size(), 9U);
    EXPECT_EQ(database->GetContainer<StarsRewardContainer>()->Data.size(), 8U);
}

} // namespace
