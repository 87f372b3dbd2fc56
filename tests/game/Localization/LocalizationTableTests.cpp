/*
 * Checks the way translations take from a design sheet to the tables the game loads: CSV text is
 * split into a grid, the grid becomes one table per language column, and the tables are written
 * out as files. A mistake in the sheet comes back as an error that names the cell, and nothing is
 * written. The last test runs the same steps on the design sheet in the source tree and compares
 * the result with the committed tables, so a change to the sheet or to the CSV rules needs those
 * tables regenerated.
 */
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationFiles.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationParams.h"
#include "game/Localization/CSVReader.h"
#include "game/Localization/CSVWriter.h"
#include "tests/support/HeadlessApp.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using GoogleSheetsHelper::Scripts::Runtime::LocalizationParser::LocalizationFiles;
using Localization::CSVReader;
using Localization::CSVWriter;
using testing::ElementsAre;
using testing::HasSubstr;
using Grid = CSVReader::Grid;

// The fixtures folder lies two levels below the root of the source tree.
const std::filesystem::path SourceRoot = std::filesystem::path(KORVANE_TEST_FIXTURES) / ".." / "..";

// Reads in binary mode so that line ends are compared as they are on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

struct ReadCase {
    std::string_view text;
    Grid grid;
};

TEST(LocalizationTable, ReaderSplitsLinesAndFieldsByTheQuotingRules) {
    // A final line end starts no new row, but an empty line is a row with one empty field:
    // "a,,\n\n" gives three fields, then one. Line breaks inside quotes belong to the field, a
    // written-out \n stays two characters, and a UTF-8 byte order mark is dropped so that the
    // first header still reads "Key".
    const ReadCase cases[] = {
        {"Key,English\nhello,Hello\n", {{"Key", "English"}, {"hello", "Hello"}}},
        {"a,\"one, two\"\n", {{"a", "one, two"}}},
        {"a,\"say \"\"hi\"\"\"\n", {{"a", "say \"hi\""}}},
        {"a,two\\nlines", {{"a", "two\\nlines"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,\"x\ny\"\n", {{"a", "x\ny"}}},
        {"a,,\n\n", {{"a", "", ""}, {""}}},
        {"\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}},
        {"a,\"\"\n", {{"a", ""}}},
        {"", {}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(CSVReader::SplitCsvGrid(c.text), c.grid) << c.text;
    }
}

TEST(LocalizationTable, WriterQuotesOnlyWhatNeedsItAndReadsBack) {
    EXPECT_EQ(CSVWriter::Field("plain text"), "plain text");
    EXPECT_EQ(CSVWriter::Field("one, two"), "\"one, two\"");
    EXPECT_EQ(CSVWriter::Field("say \"hi\""), "\"say \"\"hi\"\"\"");
    // Outer spaces are a reason to quote as well, so padding is marked as part of the value.
    EXPECT_EQ(CSVWriter::Field(" padded"), "\" padded\"");

    // Puts the awkward values on one line: comma with quotes, empty field, line break and padding.
    // Read back, they must form a single row, so the break inside the quotes may not split it.
    const std::vector<std::string> fields{"key", "a, \"b\"", "", "Привет,\nмир", " x "};
    const std::string line = CSVWriter::Line(fields);
    EXPECT_EQ(CSVReader::SplitCsvGrid(line), Grid{fields});
}

TEST(LocalizationTable, EachLanguageColumnBecomesATableWithTheHeaderFirst) {
    // The empty row is skipped, and the last row has no Russian cell, which counts as an empty
    // translation: its key still appears in the Russian table as "untranslated,".
    const Grid sheet{{"Key", "English", "Russian"},
                     {"hello", "Hello, you", "Привет"},
                     {},
                     {"quote", "A \"quote\"", "Two\nlines"},
                     {"untranslated", "Only English"}};
    const auto tables = LocalizationFiles::BuildTables(sheet);
    ASSERT_TRUE(tables) << tables.error();
    ASSERT_EQ(tables->size(), 2U);
    EXPECT_EQ((*tables)[0].language, "English");
    EXPECT_EQ((*tables)[0].text, "Key,English\n"
                                 "hello,\"Hello, you\"\n"
                                 "quote,\"A \"\"quote\"\"\"\n"
                                 "untranslated,Only English\n");
    EXPECT_EQ((*tables)[1].language, "Russian");
    // A line break typed into a cell is kept as the escape, so each table line stays one record.
    EXPECT_EQ((*tables)[1].text, "Key,Russian\n"
                                 "hello,Привет\n"
                                 "quote,Two\\nlines\n"
                                 "untranslated,\n");
}

// The error is the part of the message that must appear, beginning with the cell at fault.
struct BadSheet {
    Grid sheet;
    std::string_view error;
};

TEST(LocalizationTable, ABadCellIsNamed) {
    Grid tooLong(99, std::vector<std::string>{"k", "v"});
    tooLong[0] = {"Key", "English"};
    // Gives each row its own key, so the duplicate check cannot fire before the range check. Index
    // i is sheet row i + 1, so the last row, index 98, is A99, one past the allowed 98.
    for (std::size_t i = 1; i < tooLong.size(); ++i) {
        tooLong[i][0] = std::to_string(i);
    }
    // Cells are named as in a spreadsheet, with the header in row 1. The second "a" sits at index
    // 2 and is reported as A3, together with A2, where the key came first. A fourth column is D,
    // just outside A1:C98.
    const BadSheet cases[] = {
        {{}, "Localization!B1"},
        {{{"Key"}}, "Localization!B1: no language column"},
        {{{"Key", ""}}, "Localization!B1: a language name"},
        {{{"Key", "Eng/lish"}}, "Localization!B1: a language name"},
        {{{"Key", "English", "English"}}, "Localization!C1: the language is already"},
        {{{"Key", "English"}, {"a", "A"}, {"a", "B"}},
         "Localization!A3: the key \"a\" is already in Localization!A2"},
        {{{"Key", "English"}, {"", "Orphan"}}, "Localization!A2: a translation without a key"},
        {{{"Key", "English", "Russian", "German"}}, "Localization!D1: outside the range A1:C98"},
        {tooLong, "Localization!A99: outside the range A1:C98"},
    };
    for (const BadSheet& c : cases) {
        const auto tables = LocalizationFiles::BuildTables(c.sheet);
        // Stops the test here, because error() may be read only from a failed result.
        ASSERT_FALSE(tables) << c.error;
        EXPECT_THAT(tables.error(), HasSubstr(c.error));
    }
}

TEST(LocalizationTable, FilesAreWrittenPerLanguageAndStaleOnesRemoved) {
    const TestSupport::TempFolder out;
    std::filesystem::create_directories(out.Path() / "Localization");
    // The sheet below has no German column, so this table is stale and must go, while the text
    // file beside it is not a table and must stay.
    std::ofstream(out.Path() / "Localization" / "German.csv") << "Key,German\n";
    std::ofstream(out.Path() / "Localization" / "notes.txt") << "kept";

    const Grid sheet{{"Key", "English", "Russian"}, {"hello", "Hello", "Привет"}};
    const auto written = LocalizationFiles::CreateLocalizationFiles(sheet, out.Path());
    ASSERT_TRUE(written) << written.error();
    // The returned paths follow the order of the language columns, which ElementsAre checks along
    // with the count.
    EXPECT_THAT(*written, ElementsAre(out.Path() / "Localization" / "English.csv",
                                      out.Path() / "Localization" / "Russian.csv"));
    EXPECT_EQ(ReadFile(out.Path() / "Localization" / "Russian.csv"), "Key,Russian\nhello,Привет\n");
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "Localization" / "German.csv"));
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "Localization" / "notes.txt"));

    // A bad sheet leaves what is there alone.
    const Grid bad{{"Key", "English"}, {"a", "A"}, {"a", "B"}};
    // The repeated key makes the whole sheet fail before files are touched. This sheet has no
    // Russian column either, so Russian.csv would have been removed as stale had the call gone
    // ahead.
    EXPECT_FALSE(LocalizationFiles::CreateLocalizationFiles(bad, out.Path()));
    EXPECT_EQ(ReadFile(out.Path() / "Localization" / "Russian.csv"), "Key,Russian\nhello,Привет\n");
}

TEST(LocalizationTable, ARecordNeedsAKeyAndATranslation) {
    using GoogleSheetsHelper::Scripts::Runtime::LocalizationParser::LocalizationParams;
    // Has to exist before SetValues runs, so that the line logged for the accepted record is
    // captured.
    const TestSupport::LogCapture log;
    const std::vector<std::string> one{"key"};
    const auto missing = LocalizationParams::SetValues(one);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "Not enough items to create LocalizationParams");

    const std::vector<std::string> two{"hello", "Hello there"};
    // Fields are taken by position: the first is the key, the second the translation.
    const auto record = LocalizationParams::SetValues(two);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->key, "hello");
    EXPECT_EQ(record->translate, "Hello there");
    EXPECT_TRUE(log.Contains("hello Hello there"));
}

TEST(LocalizationTable, CommittedTablesAreWhatTheDesignSheetGives) {
    const std::string design = ReadFile(SourceRoot / "design" / "Localization.csv");
    // A missing design file reads as empty text, so it is caught here instead of failing later as
    // a sheet without languages.
    ASSERT_FALSE(design.empty());
    const auto tables = LocalizationFiles::BuildTables(CSVReader::SplitCsvGrid(design));
    ASSERT_TRUE(tables) << tables.error();
    ASSERT_EQ(tables->size(), 2U);
    for (const auto& table : *tables) {
        const std::filesystem::path committed =
            SourceRoot / "resources" / "Localization" / (table.language + ".csv");
        // Compares whole files byte for byte, so quoting, row order and line ends count too. A
        // committed table that is missing reads as empty and fails as well.
        EXPECT_EQ(ReadFile(committed), table.text)
            << committed << " is stale: regenerate it from design/Localization.csv";
    }
}

} // namespace
