/*
 * Runs whole workbooks through the import, from CSV files on disk to ConfigTemplate.bytes and the
 * language tables. The fixture's tests take a small complete workbook, change a part of it, write
 * it to a temporary folder and check the files or the exact message. Bad cells go through the
 * command line, which covers the printed text and exit code too. Another group drives the output
 * step alone, with file moves that fail or throw at a chosen point, and compares the folder before
 * and after. The last test holds the design workbook against the packaged files.
 */
#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/ImportOutput.h"
#include "game/Localization/LocalizationKeys.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "tests/support/HeadlessApp.h"
#include "tools/import/ImportCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace GoogleSheets;
using namespace GoogleSheets::GoogleSheetsSettings;
using namespace Services::DataManagementService;
namespace fs = std::filesystem;

// The fixtures folder is taken to lie two levels below the root, so this must change along with
// its place in the tree.
const fs::path SourceRoot = fs::path(KORVANE_TEST_FIXTURES).parent_path().parent_path();
const fs::path ItemModels = SourceRoot / "resources" / "Models" / "ItemsForLevel";

// The kinds the small workbooks' levels may name.
const ItemCatalog SmallCatalog({"a", "b", "c", "Banana_01", "Cherry_01", "star_gold_coin_round"});

// The rows `first` to `last` of a sheet's records, the way `line` writes the one of each number.
std::string Rows(int first, int last, std::string (*line)(int)) {
    // Both ends are included: Rows(2, 9, AchievementRow) gives eight rows, which complete a sheet
    // whose row 1 is written by hand.
    std::string rows;
    for (int i = first; i <= last; ++i) {
        rows += line(i);
    }
    return rows;
}
std::string DayRow(int day) {
    // The columns are day, coins, Undo, Hint and Shuffle, so each day gives 50 coins and one
    // Shuffle.
    return std::to_string(day) + ",50,0,0,1\n";
}
std::string AchievementRow(int id) {
    // The cap keeps the id within 1 to 9 even in a tenth row. Rows(1, 10, AchievementRow) fills
    // sheet rows 2 to 11, and row 11 is then refused for lying below A2:C10, not for an unknown
    // id.
    return std::to_string(std::min(id, 9)) + ",5,1\n";
}
std::string LocalizationRow(int index) {
    // These keys fill space and need not be keys of the game. In keyBelowTheRange, 97 of them take
    // sheet rows 2 to 98, the end of the range; two blank rows follow, so lateKey stands in row
    // 101.
    return "key" + std::to_string(index) + ",text,текст\n";
}
// A row for every key the game shows, except `left`.
std::string GameKeyRows(std::string_view left = "") {
    std::string rows;
    for (const std::string_view key : Localization::LocalizationKeys::All) {
        if (key != left) {
            // The comma in the English text makes the quotes necessary here, and again in the
            // language table the import writes.
            rows += std::string(key) + ",\"Text, " + std::string(key) + "\",Текст\n";
        }
    }
    return rows;
}

// A complete workbook of the smallest tables the game takes, as the designers' files are laid out: one
// level per branch and star step, the seven days, the nine achievements and the game's keys.
std::map<std::string, std::string> SmallWorkbook() {
    // The sheet names become file names, so they must match what the import looks for,
    // 'Achivments' included. The two level tables differ in probability, 0 against 0.5, and in new
    // items, which lets a test tell one branch from the other.
    return {
        {"DailyReward", "day,coins,Undo,Hint,Shuffle\n" + Rows(1, 7, DayRow)},
        {"Levels",
         "levelId,itemsTypeCount,itemsId,newItemsAfterLevel,pigProbability\n1,2,\"a,b,c\",\"a,b\",0\n"},
        {"Levels(branchB)",
         "levelId,itemsTypeCount,itemsId,newItemsAfterLevel,pigProbability\n1,2,\"a,b\",0,0.5\n"},
        {"Achivments", "id,goalValues,coinRewards\n1,10/20,5/10\n" + Rows(2, 9, AchievementRow)},
        {"StarsReward", "id,coins,Undo,Hint,Shuffle\n1,25,0,1,0\n"},
        {"Localization", "Key,English,Russian\n" + GameKeyRows()},
    };
}

class Import : public ::testing::Test {
protected:
    void Write(const std::map<std::string, std::string>& sheets) {
        for (const auto& [sheet, text] : sheets) {
            // Binary mode keeps line breaks and byte positions as given, which the encoding
            // messages depend on. The unnamed stream closes at the end of the statement, so the
            // text is on disk before the import reads it.
            std::ofstream(workbook.Path() / (sheet + ".csv"), std::ios::binary | std::ios::trunc) << text;
        }
    }
    // Leaves the workbook as it is and takes the output folder as an argument, so one test can
    // import the same sheets twice into different folders.
    tl::expected<ImportSummary, ImportError> Run(const fs::path& out) {
        CsvSheetSource source(workbook.Path());
        return GoogleSheetsParser::LoadDatabase(source, out, SmallCatalog);
    }
    // The value call throws when the file could not be read, so a missing file fails the test
    // instead of comparing as empty.
    static std::vector<std::byte> Bytes(const fs::path& path) { return Engine::ReadFile(path).value(); }

    TestSupport::LogCapture log;
    TestSupport::TempFolder workbook;
    // Must start out empty: the failure tests put one old file in it and then count its entries.
    TestSupport::TempFolder out;
};

TEST_F(Import, WritesTheFiveTablesInOrder) {
    Write(SmallWorkbook());
    const auto imported = Run(out.Path());
    ASSERT_TRUE(imported) << imported.error().message;
    EXPECT_TRUE(log.Contains("<color=green>Google sheets data successfully loaded!</color>"));
    // Reads the written file back through the schema, so the checks below see what was stored and
    // not what the parser held in memory.
    const auto database = DatabaseSchema().Read<ConfigDatabase>(Bytes(out.Path() / "ConfigTemplate.bytes"));
    ASSERT_TRUE(database) << database.error().message;
    const auto& containers = database->Containers();
    // Asserted first because the lines below index up to 4. Each position is checked by type,
    // since GetContainer looks a table up by its type and would not notice a changed order.
    ASSERT_EQ(containers.size(), 5U);
    EXPECT_NE(dynamic_cast<DailyRewardContainer*>(containers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LevelDataContainer*>(containers[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<LevelBranchBDataContainer*>(containers[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<AchievementsContainer*>(containers[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<StarsRewardContainer*>(containers[4].get()), nullptr);
    // Only branch B has 0.5 in the small workbook; a mix-up of the two level sheets would give 0
    // here.
    EXPECT_EQ(database->GetContainer<LevelBranchBDataContainer>()->Data.at(0).pigProbability, 0.5F);
    EXPECT_THAT(database->GetContainer<LevelDataContainer>()->Data.at(0).newItemsAfterLevel,
                ::testing::ElementsAre("a", "b"));
    // The staging folder serves the commit alone and must be gone once it has succeeded.
    EXPECT_FALSE(fs::exists(out.Path() / ImportOutput::StagingFolder));
    // Seven days, two levels, nine achievements, one star step, and the game's keys.
    EXPECT_EQ(imported->sheets, 6U);
    // Header rows are not counted. The tables give 19 rows and the localization sheet one per key;
    // that sheet is also the sixth one counted above, although the database holds five containers.
    EXPECT_EQ(imported->rows, 7 + 2 + 9 + 1 + Localization::LocalizationKeys::All.size());
    EXPECT_THAT(imported->files, ::testing::ElementsAre("ConfigTemplate.bytes", "Localization/English.csv",
                                                        "Localization/Russian.csv"));
}

TEST_F(Import, WritesOneLocalizationTablePerLanguage) {
    Write(SmallWorkbook());
    ASSERT_TRUE(Run(out.Path()));
    // Each table keeps the key and one language, in the order of the sheet. The English cell is
    // quoted again because of its comma, while the Russian cells need no quotes.
    EXPECT_THAT(Engine::ReadTextFile(out.Path() / "Localization" / "English.csv").value(),
                ::testing::StartsWith("Key,English\ngameplayLevel,\"Text, gameplayLevel\"\n"));
    EXPECT_THAT(Engine::ReadTextFile(out.Path() / "Localization" / "Russian.csv").value(),
                ::testing::StartsWith("Key,Russian\ngameplayLevel,Текст\ngameplayCoins,Текст\n"));
}

TEST_F(Import, SameWorkbookGivesSameBytes) {
    Write(SmallWorkbook());
    // A second folder keeps the runs apart. Anything that varies between runs, such as a time or
    // an unstable order, would show as a difference, and the comparison with the packaged
    // configuration at the end relies on there being none.
    TestSupport::TempFolder again;
    ASSERT_TRUE(Run(out.Path()));
    ASSERT_TRUE(Run(again.Path()));
    EXPECT_EQ(Bytes(out.Path() / "ConfigTemplate.bytes"), Bytes(again.Path() / "ConfigTemplate.bytes"));
}

TEST_F(Import, EmptyCellsAroundTheTablesAreNotPartOfThem) {
    auto sheets = SmallWorkbook();
    // Empty cells past a row's last column and blank rows (spaces only too) below a table.
    sheets["Achivments"] = "id,goalValues,coinRewards,,\n1,10/20,5/10,,\n" + Rows(2, 9, AchievementRow);
    // These are sheet rows 11 and 12, below the range A2:C10. Text there is an error, as
    // rowBelowTheRange shows, but cells of spaces count as empty and must not stop the import.
    sheets["Achivments"] += ",,,  \n\n";
    sheets["StarsReward"] += ",,,,\n\n   ,\n";
    Write(sheets);
    const auto imported = Run(out.Path());
    ASSERT_TRUE(imported) << imported.error().message;
    const auto database = DatabaseSchema().Read<ConfigDatabase>(Bytes(out.Path() / "ConfigTemplate.bytes"));
    ASSERT_TRUE(database);
    EXPECT_EQ(database->GetContainer<AchievementsContainer>()->Data.size(), 9U);
    EXPECT_EQ(database->GetContainer<StarsRewardContainer>()->Data.size(), 1U);
}

TEST_F(Import, SpacesAroundNamesTheGameLooksUpAreNotPartOfThem) {
    auto sheets = SmallWorkbook();
    // Spaces appear around a header, the level id, and single kinds inside a list. The last list
    // has a 0 as well: it is dropped and ' Cherry_01' loses its space, which leaves one new kind.
    sheets["Levels"] = "levelId , itemsTypeCount,itemsId,newItemsAfterLevel,pigProbability\n"
                       " 1 ,2,\" Banana_01 ,a\",\"0, Cherry_01\",0\n";
    sheets["Levels(branchB)"] = sheets["Levels"];
    // The generated rows leave gameplayLevel out because it is written by hand with spaces around
    // it. With both rows present, the trimmed key would be a duplicate and the import would refuse
    // the sheet.
    sheets["Localization"] =
        " Key ,English, Russian\n gameplayLevel ,Hi,Привет\n" + GameKeyRows("gameplayLevel");
    Write(sheets);
    const auto imported = Run(out.Path());
    ASSERT_TRUE(imported) << imported.error().message;
    const auto database = DatabaseSchema().Read<ConfigDatabase>(Bytes(out.Path() / "ConfigTemplate.bytes"));
    ASSERT_TRUE(database);
    const LevelParams& level = database->GetContainer<LevelDataContainer>()->Data.at(0);
    EXPECT_EQ(level.levelId, "1");
    EXPECT_THAT(level.itemsId, ::testing::ElementsAre("Banana_01", "a"));
    EXPECT_THAT(level.newItemsAfterLevel, ::testing::ElementsAre("Cherry_01"));
    EXPECT_THAT(Engine::ReadTextFile(out.Path() / "Localization" / "English.csv").value(),
                ::testing::StartsWith("Key,English\ngameplayLevel,Hi\n"));
}

// One broken sheet in an otherwise complete workbook, with the message expected for it. The text
// starts at sheet row 2, below the header, so an error in its second row and second column is
// reported at B3.
struct BadCell {
    const char* name;
    const char* sheet;
    std::string text;        // the sheet's rows after the header
    std::string message;     // "{folder}" stands for the workbook's folder
    // The value "-" means that no header is put in front and the text is the whole file. That
    // serves a sheet without a header and one in UTF-16, where a plain header would mix two
    // encodings.
    std::string header = ""; // the sheet's header row, when not its usual one
};

std::string Cp1251Localization() {
    // "Привет" as Windows-1251 writes it.
    return "hello,Hello,\xCF\xF0\xE8\xE2\xE5\xF2\n" + GameKeyRows();
}

std::string Utf16Localization() {
    std::string text;
    for (const char c : std::string("Key,English,Russian\nhello,Hello,Hi\n")) {
        text += c;
        text += '\0';
    }
    return text;
}

// The import through the tool's command line, as a designer runs it.
class ImportFailure : public Import, public ::testing::WithParamInterface<BadCell> {};

TEST_P(ImportFailure, NamesSheetCellAndReasonAndWritesNothing) {
    auto sheets = SmallWorkbook();
    // A reference into the map, so the assignment below changes the workbook that Write puts on
    // disk.
    auto& sheet = sheets[GetParam().sheet];
    // The usual header is cut out of the small workbook with its line break, hence the + 1; a
    // header of the case's own gets one added.
    const std::string header =
        GetParam().header.empty() ? sheet.substr(0, sheet.find('\n') + 1) : GetParam().header + "\n";
    sheet = GetParam().header == "-" ? GetParam().text : header + GetParam().text;
    Write(sheets);
    const std::string previous = "the previous configuration";
    // An earlier configuration lies in the output folder, so the test can tell an untouched folder
    // from one that was written to or cleared.
    std::ofstream(out.Path() / "ConfigTemplate.bytes") << previous;

    std::ostringstream printed;
    std::ostringstream errors;
    Tools::Import::ImportCommand command(printed, errors, ItemModels);
    // The --items folder replaces the real models as the source of kinds. Without it, names such
    // as 'a' would be refused before a case reached the error it is about.
    const std::vector<std::string> args{"--source", "csv:" + workbook.Path().string(),
                                        "--out",    out.Path().string(),
                                        "--items",  (workbook.Path() / "items").string()};
    // The folder has to exist first, since opening an output stream does not create one.
    fs::create_directories(workbook.Path() / "items");
    for (const char* kind : {"a", "b", "c", "Banana_01", "Cherry_01", "star_gold_coin_round"}) {
        // A kind is known by its file name without the extension; an empty JSON object is enough
        // content for that.
        std::ofstream(workbook.Path() / "items" / (std::string(kind) + ".json")) << "{}";
    }
    // Exit code 1 means that the workbook was refused; bad arguments give 2, as a later test
    // checks.
    EXPECT_EQ(command.Run(args), 1);
    std::string message = GetParam().message;
    if (const auto at = message.find("{folder}"); at != std::string::npos) {
        // The 8 is the length of "{folder}". The path can be filled in only here because the
        // temporary folder is made anew for each test.
        message.replace(at, 8, workbook.Path().string());
    }
    // The whole error stream is compared, so a second message or a stray log line fails the test
    // too.
    EXPECT_EQ(errors.str(), "korvane-import: " + message + "\n");
    EXPECT_EQ(printed.str(), "");
    EXPECT_EQ(Engine::ReadTextFile(out.Path() / "ConfigTemplate.bytes").value(), previous);
    // Counts the entries directly in the folder. One means that just the old configuration is
    // there, with neither a Localization nor a staging folder left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.Path()), fs::directory_iterator()), 1);
}

// Addresses follow from the text. rowFarBelowTheRange has its data in row 2, then 5000 blank rows,
// 3 to 5002, so the third cell of the late row is C5003. In commaInACoinAmount '1,500' splits in
// two, which makes six cells, and the sixth, F8, is reported before the shifted amounts can pass
// as boosters. In moreKindsThanListed 'a,b,a' counts as two different kinds, so asking for 3 is
// too many. In dayDeleted day 5 moves up into row 5, where day 4 belongs.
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
            "rowBelowTheRange", "Achivments", Rows(1, 10, AchievementRow),
            "Achivments!A11: the sheet goes on below A2:C10, the range the game reads; widen the range or "
            "move the rows"},
        BadCell{
            "keyBelowTheRange", "Localization", Rows(1, 97, LocalizationRow) + "\n\nlateKey,Late,Поздно\n",
            "Localization!A101: the sheet goes on below A1:C98, the range the game reads; widen the range or "
            "move the rows"},
        BadCell{"unclosedQuote", "Levels", "1,2,\"a,b\",0,0\n2,2,\"a,b,0,0\n",
                "Levels!C3: a quoted field is never closed"},
        // A number typed with a comma in a CSV file becomes two cells and shifts the row.
        BadCell{"commaInACoinAmount", "DailyReward", Rows(1, 6, DayRow) + "7,1,500,0,0,1\n",
                "DailyReward!F8: this row has more cells than its header; a comma inside a number? write "
                "1500 or 0.6"},
        BadCell{"commaInAProbability", "Levels", "1,2,\"a,b\",0,0,6\n",
                "Levels!F2: this row has more cells than its header; a comma inside a number? write 1500 or "
                "0.6, and put a list of kinds in double quotes: \"Apple_01,Banana_01\""},
        BadCell{"unquotedTranslation", "Localization", "hello,Hello, you,Привет\n" + GameKeyRows(),
                "Localization!D2: this row has more cells than its header; a comma inside a translation? put "
                "the cell in double quotes"},
        BadCell{"notesBesideTheRange", "Achivments", "1,10/20,5/10,notes\n" + Rows(2, 9, AchievementRow),
                "Achivments!D2: this row has more cells than its header; a comma inside a number? write 1500 "
                "or 0.6, and join a ladder with '/': 10/25/50"},
        // The header row is the design sheet's, cell for cell.
        BadCell{"swappedColumns", "DailyReward", Rows(1, 7, DayRow),
                "DailyReward!C1: expected the header 'Undo', found 'Hint'; row 1 names the columns the game "
                "reads, in this order: day, coins, Undo, Hint, Shuffle",
                "day,coins,Hint,Undo,Shuffle"},
        BadCell{"insertedColumn", "Levels", "1,2,x,\"a,b\",0,0\n",
                "Levels!C1: expected the header 'itemsId', found 'notes'; row 1 names the columns the game "
                "reads, in this order: levelId, itemsTypeCount, itemsId, newItemsAfterLevel, pigProbability",
                "levelId,itemsTypeCount,notes,itemsId,newItemsAfterLevel,pigProbability"},
        BadCell{
            "headerMissing", "StarsReward", "1,25,0,1,0\n",
            "StarsReward!A1: expected the header 'id', found '1'; row 1 names the columns the game reads, "
            "in this order: id, coins, Undo, Hint, Shuffle",
            "-"},
        BadCell{"notesColumn", "Achivments", "1,10/20,5/10\n" + Rows(2, 9, AchievementRow),
                "Achivments!D1: a header right of the columns the game reads (id, goalValues, coinRewards), "
                "found 'notes'",
                "id,goalValues,coinRewards,notes"},
        BadCell{
            "languageInAnotherCase", "Localization", "hello,Hello,Привет\n" + GameKeyRows(),
            "Localization!B1: expected the header 'English', found 'english'; row 1 names the columns the "
            "game reads, in this order: Key, English, Russian",
            "Key,english,Russian"},
        BadCell{"unknownLanguage", "Localization", "hello,Hello,Hallo\n" + GameKeyRows(),
                "Localization!C1: expected the header 'Russian', found 'German'; row 1 names the columns the "
                "game reads, in this order: Key, English, Russian",
                "Key,English,German"},
        // The numbered tables have every number, in order.
        BadCell{"dayDeleted", "DailyReward", Rows(1, 3, DayRow) + Rows(5, 7, DayRow),
                "DailyReward!A5: day 4 is missing, found 5; the sheet holds the days 1 to 7, in order"},
        BadCell{"lastDayDeleted", "DailyReward", Rows(1, 6, DayRow),
                "DailyReward!A8: day 7 is missing; the sheet holds the days 1 to 7, in order"},
        BadCell{"levelDeleted", "Levels", "1,2,\"a,b\",0,0\n3,2,\"a,b\",0,0\n",
                "Levels!A3: level 2 is missing, found 3; levels go 1, 2, 3... in order without gaps"},
        BadCell{"levelsSwapped", "Levels(branchB)", "2,2,\"a,b\",0,0\n1,2,\"a,b\",0,0\n",
                "Levels(branchB)!A2: expected level 1 here, found 2; levels go 1, 2, 3... in order without "
                "gaps"},
        BadCell{"levelIdNotANumber", "Levels", "one,2,\"a,b\",0,0\n",
                "Levels!A2: expected the level number, found 'one'"},
        BadCell{
            "branchesDiffer", "Levels", "1,2,\"a,b\",0,0\n2,2,\"a,b\",0,0\n",
            "Levels(branchB)!A3: level 2 is missing; Levels has 2 levels, and both branches need the same "
            "levels"},
        BadCell{
            "achievementDeleted", "Achivments", Rows(1, 8, AchievementRow),
            "Achivments!A10: achievement 9 is missing; the sheet holds the achievements 1 to 9, in order"},
        BadCell{"gameKeyDeleted", "Localization", GameKeyRows("buttonPlay"),
                "Localization: no row for the key 'buttonPlay'; the game shows it, and without one it shows "
                "[ERROR KEY buttonPlay]"},
        BadCell{
            "gameKeyUntranslated", "Localization", "buttonPlay,Play,\n" + GameKeyRows("buttonPlay"),
            "Localization!C2: the key 'buttonPlay' has no Russian text; the game shows it, and without one "
            "it shows [ERROR KEY buttonPlay]"},
        // Text in another encoding never reaches the tables, and no raw byte reaches the terminal.
        BadCell{"windows1251", "Localization", Cp1251Localization(),
                "Localization: {folder}/Localization.csv, line 2, byte 13: the file is not UTF-8 text (byte "
                "0xCF); save the sheet as CSV in UTF-8"},
        BadCell{"utf16", "Localization", Utf16Localization(),
                "Localization: {folder}/Localization.csv, line 1, byte 2: the file is UTF-16 text, not UTF-8 "
                "(byte 0x00); save the sheet as CSV in UTF-8",
                "-"},
        BadCell{"controlBytesInACell", "StarsReward", "1,\"2\x1B[2J\nx\",0,0,0\n",
                "StarsReward!B2: expected a whole number, found '2\\x1B[2J\\x0Ax'"},
        // A level names only kinds that have a model.
        BadCell{"misspelledKind", "Levels", "1,2,\"a,Banan_01\",0,0\n",
                "Levels!C2: 'Banan_01' is not an item kind (no model of that name in Models/ItemsForLevel); "
                "did you mean 'Banana_01'?"},
        BadCell{"unknownNewKind", "Levels(branchB)", "1,2,\"a,b\",cherry_1,0\n",
                "Levels(branchB)!D2: 'cherry_1' is not an item kind (no model of that name in "
                "Models/ItemsForLevel); did you mean 'Cherry_01'?"},
        BadCell{"piggyBankCoin", "Levels", "1,2,\"a,b,star_gold_coin_round\",0,0\n",
                "Levels!C2: 'star_gold_coin_round' is the piggy bank's coin, which the piggy bank adds to a "
                "level itself"},
        // However far below the range a row is, it is seen.
        BadCell{
            "rowFarBelowTheRange", "StarsReward", "1,25,0,1,0\n" + std::string(5000, '\n') + ",,late\n",
            "StarsReward!C5003: the sheet goes on below A2:E9, the range the game reads; widen the range or "
            "move the rows"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Import, MissingSheetNamesTheFile) {
    auto sheets = SmallWorkbook();
    // Erased before Write, so the file never exists. The other sheets are complete, and still no
    // configuration may appear.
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
    // The range and the empty setup only satisfy the interface; the test looks at nothing but the
    // refusal of the name.
    [[nodiscard]] std::string FromCell() const override { return "A2"; }
    [[nodiscard]] std::string ToCell() const override { return "B3"; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override { return {}; }

private:
    std::string _sheet;
};

TEST_F(Import, SheetNamesThatLeaveTheFolderAreRefused) {
    CsvSheetSource source(workbook.Path());
    // An absolute name matters because joining a folder with an absolute path drops the folder:
    // the result would be /tmp/Levels.csv. The backslash is refused on all platforms, although
    // only Windows treats it as a separator.
    for (const std::string sheet : {"../Levels", "/tmp/Levels", "a\\b", "..", ""}) {
        const auto rows = source.GetRows(NamedSheet(sheet));
        ASSERT_FALSE(rows) << sheet;
        EXPECT_EQ(rows.error().message, sheet + ": the sheet name cannot name a file");
    }
}

TEST(ImportOutputPaths, StayInsideTheOutputFolder) {
    for (const std::string path : {"ConfigTemplate.bytes", "Localization/English.csv"}) {
        // Each path goes to a fresh ImportOutput, so a file added earlier cannot decide the
        // result.
        EXPECT_TRUE(ImportOutput().Add(path, {})) << path;
    }
    // Some of these look harmless at first: 'Localization/../../x' starts in a permitted folder
    // and ends one level above the output, and 'a//b' and 'a/' have an empty part.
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
    // Owning a folder covers just the files with the given extension. On commit, those that were
    // not added again are removed, so Dropped.csv goes, while notes.txt beside it and Other.txt
    // outside it stay.
    ASSERT_TRUE(output.Own("Localization", ".csv"));
    ASSERT_TRUE(output.Add("Localization/English.csv", {std::byte{'k'}}));
    ASSERT_TRUE(output.Commit(out.Path()));
    EXPECT_EQ(Engine::ReadTextFile(out.Path() / "Localization" / "English.csv").value(), "k");
    EXPECT_FALSE(fs::exists(out.Path() / "Localization" / "Dropped.csv"));
    EXPECT_TRUE(fs::exists(out.Path() / "Localization" / "notes.txt"));
    EXPECT_TRUE(fs::exists(out.Path() / "Other.txt"));
    EXPECT_FALSE(fs::exists(out.Path() / ImportOutput::StagingFolder));
}

// Every file and folder under `folder`, with the files' bytes: what a user would see there.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The generic form uses '/' on all platforms, and the sorted map makes two snapshots
        // comparable whatever order the system lists the files in.
        const std::string path = fs::relative(entry.path(), folder).generic_string();
        // Folders are recorded too, so an empty one left behind by an undone commit shows up as a
        // difference.
        entries[path] = entry.is_directory() ? "(folder)" : Engine::ReadTextFile(entry.path()).value();
    }
    return entries;
}

// What an earlier import left: an old table of every file, one of a language since dropped, and a file
// of someone else's.
void WriteEarlierOutput(const fs::path& out) {
    fs::create_directories(out / "Localization");
    for (const char* file : {"ConfigTemplate.bytes", "Localization/English.csv", "Localization/Russian.csv",
                             "Localization/German.csv", "notes.txt"}) {
        // Each file holds its own name, so a file put back in the wrong place would be noticed.
        std::ofstream(out / file) << "old " << file;
    }
}

// The import's output: the configuration and two languages, and a language table the folder lacks.
ImportOutput NewOutput(FolderTransaction::Rename rename) {
    ImportOutput output(std::move(rename));
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_TRUE(output.Own("Localization", ".csv"));
    // Over an earlier import this covers each kind of change: three files are replaced,
    // Chinese.csv is new, and German.csv is not added and so has to go.
    for (const char* file : {"ConfigTemplate.bytes", "Localization/English.csv", "Localization/Russian.csv",
                             "Localization/Chinese.csv"}) {
        const std::string text = std::string("new ") + file;
        const auto* first = reinterpret_cast<const std::byte*>(text.data());
        // The bytes are copied into the vector while the text is alive; it ends with this pass of
        // the loop.
        EXPECT_TRUE(output.Add(file, std::vector<std::byte>(first, first + text.size())));
    }
    return output;
}

// Moves files as the system does, after `before` has seen the move's number (from 1); `before` may fail
// the move by returning an error, or stand for the process dying by throwing.
FolderTransaction::Rename CountedMoves(std::function<std::error_code(int)> before) {
    // The counter is part of the lambda, hence mutable. Each try needs a new one, since a reused
    // counter would carry on from the moves already made.
    return [before = std::move(before), moves = 0](const fs::path& from, const fs::path& to) mutable {
        // Asked before the move, so a failed move has changed nothing on disk. An error code
        // converts to true when it holds an error, and an empty one lets the move go ahead.
        if (const std::error_code failed = before(++moves)) {
            return failed;
        }
        std::error_code error;
        // The overload with an error code reports a failure of the real move by value, the same
        // way as a simulated one.
        fs::rename(from, to, error);
        return error;
    };
}

// A failed move of any file, at any point of the commit, leaves the folder exactly as it was, whether it
// held an earlier import or nothing yet.
TEST(ImportOutputCommit, AFailureAtAnyMoveLeavesTheFolderAsItWas) {
    for (const bool earlier : {true, false}) {
        // The loop has no upper bound because the number of moves is the commit's own affair. It
        // ends when failAt lies beyond the last move, so that nothing fails and the commit
        // succeeds.
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(::testing::Message()
                         << "earlier output " << earlier << ", move " << failAt << " fails");
            TestSupport::TempFolder out;
            if (earlier) {
                WriteEarlierOutput(out.Path());
            }
            const auto before = Snapshot(out.Path());
            const ImportOutput output = NewOutput(CountedMoves([failAt](int move) {
                // Fails exactly one move. Later ones go through, so putting files back is not
                // hindered.
                return move == failAt ? std::make_error_code(std::errc::no_space_on_device)
                                      : std::error_code();
            }));
            const auto committed = output.Commit(out.Path());
            if (committed) {
                // Past the last move: the commit went through whole.
                EXPECT_GT(failAt, 4);
                EXPECT_EQ(Engine::ReadTextFile(out.Path() / "Localization" / "Russian.csv").value(),
                          "new Localization/Russian.csv");
                // Holds in both rounds: an owned table is removed from the earlier output, and a
                // new folder never had it.
                EXPECT_EQ(fs::exists(out.Path() / "Localization" / "German.csv"), false);
                // The file belongs to someone else, so it is there afterwards exactly when it was
                // there before.
                EXPECT_EQ(fs::exists(out.Path() / "notes.txt"), earlier);
                break;
            }
            EXPECT_THAT(committed.error(), ::testing::HasSubstr("the output folder was left as it was"));
            // For a new folder the first snapshot is empty, so a Localization or staging folder
            // created on the way must be gone as well.
            EXPECT_EQ(Snapshot(out.Path()), before);
        }
    }
}

// A process that dies in the middle of a commit leaves the folder to be put back by the next run.
TEST(ImportOutputCommit, ACommitCutShortIsUndoneByTheNextRun) {
    // The commit over an earlier import has to make at least six moves; with fewer, nothing would
    // be thrown in the last rounds and EXPECT_THROW would fail.
    for (int dieAt = 1; dieAt <= 6; ++dieAt) {
        SCOPED_TRACE(::testing::Message() << "dies at move " << dieAt);
        TestSupport::TempFolder out;
        WriteEarlierOutput(out.Path());
        const auto before = Snapshot(out.Path());
        const ImportOutput output = NewOutput(CountedMoves([dieAt](int move) {
            if (move == dieAt) {
                // A returned error would make Commit put the folder back itself. The exception
                // leaves the files where the last move put them, as the end of a process would.
                throw std::runtime_error("the process is gone");
            }
            return std::error_code();
        }));
        EXPECT_THROW((void)output.Commit(out.Path()), std::runtime_error);
        // The staging folder must survive the interruption, since it tells the next run that there
        // is something to undo.
        ASSERT_TRUE(fs::exists(out.Path() / ImportOutput::StagingFolder));
        // The undoing is checked through ClearData alone, without a new import that would cover
        // the old files with its own.
        GoogleSheetsParser::ClearData(out.Path());
        EXPECT_EQ(Snapshot(out.Path()), before);
    }
}

// korvane-import on the design workbook, through its command line.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};
// Captures both streams separately and passes no item folder of its own, so the kinds come from
// the models in resources.
ToolRun RunTool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    Tools::Import::ImportCommand command(out, err, ItemModels);
    const int code = command.Run(args);
    return {code, out.str(), err.str()};
}

TEST(ImportCommand, ASuccessfulImportPrintsOneLineOfSummaryAndNothingElse) {
    TestSupport::TempFolder out;
    const std::vector<std::string> args{"--source", "csv:" + (SourceRoot / "design").string(), "--out",
                                        out.Path().string()};
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.code, 0);
    // The text is exact, so the row count changes with the workbook: 7 days, 108 levels in each of
    // two branches, 9 achievements and 8 star steps make 240, and the remaining 97 are
    // localization rows.
    EXPECT_EQ(run.out,
              "korvane-import: 6 sheets, 337 rows; wrote ConfigTemplate.bytes, Localization/English.csv, "
              "Localization/Russian.csv in " +
                  out.Path().string() + "\n");
    EXPECT_EQ(run.err, "");

    auto quiet = args;
    quiet.emplace_back("--quiet");
    // This run writes over the first one's output, so it also covers an import into a folder that
    // already holds one.
    EXPECT_EQ(RunTool(quiet).out, "");

    auto verbose = args;
    verbose.emplace_back("--verbose");
    const ToolRun logged = RunTool(verbose);
    EXPECT_EQ(logged.code, 0);
    // Verbose sends the log to the error stream, so a script that reads the summary from standard
    // output gets the same text as before.
    EXPECT_THAT(logged.err, ::testing::HasSubstr("DailyRewardParams day: 1, coins: 50, boostersRewards:\n"));
    EXPECT_THAT(logged.err, ::testing::EndsWith("\nGoogle sheets data successfully loaded!\n"));
    // The parser logs its closing line with colour tags, which the tool has to take out for a
    // terminal.
    EXPECT_THAT(logged.err, ::testing::Not(::testing::HasSubstr("<color")));
    EXPECT_EQ(logged.out, run.out);
}

TEST(ImportCommand, BadArgumentsAreOneLineAndExitCode2) {
    // The three cases are a missing source, a source of an unknown kind and an option without its
    // value. The first entry names its type so that the loop can deduce one for the whole list.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--out", "x"}, {"--source", "xls:book", "--out", "x"}, {"--source"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.code, 2) << args.front();
        // One line break means one line of message, without a usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The designers' workbook in design/: it imports, names only kinds of the catalog, and is what the
// packaged configuration holds.
TEST(DesignWorkbook, ImportsAndReproducesThePackagedConfiguration) {
    TestSupport::LogCapture log;
    TestSupport::TempFolder out;
    CsvSheetSource source(SourceRoot / "design");
    const auto imported =
        GoogleSheetsParser::LoadDatabase(source, out.Path(), ItemCatalog::FromFolder(ItemModels).value());
    ASSERT_TRUE(imported) << imported.error().message;
    // Compares bytes, so a change in the workbook, in the stored format or in the order of the
    // tables calls for a new import into resources.
    EXPECT_EQ(Engine::ReadFile(out.Path() / "ConfigTemplate.bytes").value(),
              Engine::ReadFile(SourceRoot / "resources" / "ConfigTemplate.bytes").value())
        << "resources/ConfigTemplate.bytes is out of date: import design/ again";
    for (const std::string language : {"English", "Russian"}) {
        const fs::path table = fs::path("Localization") / (language + ".csv");
        EXPECT_EQ(Engine::ReadFile(out.Path() / table).value(),
                  Engine::ReadFile(SourceRoot / "resources" / table).value())
            << "resources/" << table.string() << " is out of date: import design/ again";
    }

    // The names are listed from the folder directly and not through ItemCatalog, so the check
    // below does not depend on the class that the import itself used.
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
        // The level range A2:E109 has room for exactly 108 rows. The size is asserted for each
        // branch before its levels are walked.
        ASSERT_EQ(table->size(), 108U);
        for (std::size_t index = 0; index < table->size(); ++index) {
            const LevelParams& level = (*table)[index];
            EXPECT_EQ(level.levelId, std::to_string(index + 1));
            // Despite its name, this is the number of kinds the level lists. It is signed to
            // compare with itemsTypeCount, the number it picks: 5 listed and 4 picked leaves one
            // out each time, so games can differ.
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
            // Both lists are checked, because a new kind needs a model as much as one on the
            // field.
            for (const auto* kinds : {&level.itemsId, &level.newItemsAfterLevel}) {
                for (const auto& kind : *kinds) {
                    EXPECT_TRUE(catalog.contains(kind)) << "level " << level.levelId << ": " << kind;
                }
            }
        }
    }
    EXPECT_EQ(database->GetContainer<DailyRewardContainer>()->Data.size(), 7U);
    EXPECT_EQ(database->GetContainer<AchievementsContainer>()->Data.size(), 9U);
    // Eight star steps fill the range A2:E9 completely, so a ninth needs a wider range in the game
    // as well as a new count here.
    EXPECT_EQ(database->GetContainer<StarsRewardContainer>()->Data.size(), 8U);
}

} // namespace
