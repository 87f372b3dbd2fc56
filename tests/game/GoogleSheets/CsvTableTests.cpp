/*
 * Feeds CSV text to CsvTable::Parse and compares the rows it returns, or the place and reason of
 * its error. Each outcome has its own parameterised suite, with one entry per rule of the format.
 */
#include "game/GoogleSheets/CsvTable.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using GoogleSheets::CsvTable;
using Rows = std::vector<std::vector<std::string>>;

struct ParseCase {
    // Becomes the end of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    Rows rows;
};

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesTheRecordsAndFields) {
    const auto table = CsvTable::Parse(GetParam().text);
    ASSERT_TRUE(table) << table.error().reason;
    EXPECT_EQ(table->Rows(), GetParam().rows);
}

// The byte order mark stands in a literal of its own because a hex escape takes in every hex digit
// that follows: joined to the text, \xBF would swallow the 'a' after it.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvParse,
    ::testing::Values(
        ParseCase{"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        ParseCase{"noFinalLineBreak", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        ParseCase{"crlf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        ParseCase{"quotedComma", "1,\"x,y,z\",0\n", {{"1", "x,y,z", "0"}}},
        ParseCase{"doubledQuote", "\"say \"\"hi\"\"\",b\n", {{"say \"hi\"", "b"}}},
        ParseCase{"embeddedNewline", "\"two\nlines\",b\n\"c\r\nd\"\n", {{"two\nlines", "b"}, {"c\r\nd"}}},
        ParseCase{"emptyCells", ",,\n\"\",x,\n", {{"", "", ""}, {"", "x", ""}}},
        ParseCase{"blankLineIsAnEmptyRecord", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        ParseCase{"byteOrderMarkDropped",
                  "\xEF\xBB\xBF"
                  "a,b\n",
                  {{"a", "b"}}},
        ParseCase{"utf8Kept",
                  "\xD0\xA3\xD1\x80,\"\xC3\xA9,\xC3\xA8\"\n",
                  {{"\xD0\xA3\xD1\x80", "\xC3\xA9,\xC3\xA8"}}},
        ParseCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::string text;
    // Row and column count from 0 and name the field where the trouble starts. In unclosedQuote
    // the open field is the second one of the second record, hence 1 and 1, although the text runs
    // on to a further line.
    std::size_t row;
    std::size_t column;
    std::string reason;
};

class CsvParseError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CsvParseError, NamesTheFieldAndTheReason) {
    const auto table = CsvTable::Parse(GetParam().text);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().row, GetParam().row);
    EXPECT_EQ(table.error().column, GetParam().column);
    EXPECT_EQ(table.error().reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvParseError,
    ::testing::Values(ErrorCase{"unclosedQuote", "a,b\n1,\"2,3\n4\n", 1, 1, "a quoted field is never closed"},
                      ErrorCase{"textAfterQuote", "\"a\"b,c\n", 0, 0,
                                "text follows the closing quote of a quoted field"},
                      ErrorCase{"quoteInsideField", "a,b\"c\n", 0, 1, "a quote inside an unquoted field"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
