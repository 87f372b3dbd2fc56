/*
 * Checks the workbook reader against the CSV reader and against hand-written cell XML. The import
 * tests run the same design sheets through CSV, xlsx and ods and compare the written files byte by
 * byte. The cell tests feed raw sheet XML and compare the rows that come back. The parameterized
 * cases ask for an absent sheet or damage a workbook in one way, then check how the message
 * begins. WorkbookWriter makes the workbooks as lists of parts and zips them to bytes, mostly
 * without touching the disk.
 */
#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/CsvTable.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "game/GoogleSheets/WorkbookSheetSource.h"
#include "tests/game/GoogleSheets/support/CellRange.h"
#include "tests/game/GoogleSheets/support/WorkbookWriter.h"
#include "tests/support/HeadlessApp.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <ostream>
#include <string>

namespace {

using namespace GoogleSheets;
using testing::HasSubstr;
using testing::StartsWith;
using TestSupport::WorkbookWriter;
namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Two levels up: '/repo/tests/fixtures' gives '/repo'. If the macro ended in a slash, the first
// parent_path would drop only that slash.
const fs::path SourceRoot = fs::path(KORVANE_TEST_FIXTURES).parent_path().parent_path();

// Takes its cells from the same CSV files as the expected import, so both sides start equal. The
// order matters: the bad-number test relies on sheets[1] being Levels. A missing file throws from
// value().
std::vector<WorkbookWriter::Sheet> DesignSheets() {
    std::vector<WorkbookWriter::Sheet> sheets;
    for (const std::string name :
         {"DailyReward", "Levels", "Levels(branchB)", "Achivments", "StarsReward", "Localization"}) {
        const auto table =
            CsvTable::Parse(Engine::ReadTextFile(SourceRoot / "design" / (name + ".csv")).value());
        sheets.push_back({name, table.value().Rows()});
    }
    return sheets;
}

WorkbookSheetSource InMemory(WorkbookFormat format, const WorkbookWriter::Parts& parts) {
    return WorkbookSheetSource(format, WorkbookWriter::Zip(parts),
                               format == WorkbookFormat::Xlsx ? "book.xlsx" : "book.ods");
}

// Every file an import wrote, by its path inside the output folder.
using Files = std::map<std::string, std::vector<std::byte>>;

// Runs a whole import into its own folder and returns the written files as bytes, so two runs
// compare as two maps. Import errors go back to the caller; a broken item catalog throws from
// value() instead.
tl::expected<Files, ImportError> Import(ISheetSource& source) {
    const TestSupport::TempFolder out;
    const auto catalog = ItemCatalog::FromFolder(SourceRoot / "resources" / "Models" / "ItemsForLevel");
    if (auto imported = GoogleSheetsParser::LoadDatabase(source, out.Path(), catalog.value()); !imported) {
        return tl::unexpected(imported.error());
    }
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
        if (entry.is_regular_file()) {
            // Keys are relative to the output folder; with full paths, imports into different
            // folders could not compare equal.
            files[fs::relative(entry.path(), out.Path()).string()] = Engine::ReadFile(entry.path()).value();
        }
    }
    return files;
}

using Range = TestSupport::CellRange;

TEST(WorkbookImport, XlsxAndOdsOfTheDesignSheetsImportToTheSameBytesAsTheCsvFiles) {
    const TestSupport::LogCapture log;
    CsvSheetSource csv(SourceRoot / "design");
    const auto expected = Import(csv);
    ASSERT_TRUE(expected) << expected.error().message;
    ASSERT_EQ(expected->size(), 3U); // the configuration and two languages

    const auto sheets = DesignSheets();
    const TestSupport::TempFolder folder;
    // The upper-case ending also checks that Open ignores letter case. This half reads a real
    // file; the ods half works from memory.
    const fs::path file = folder.Path() / "Design.XLSX";
    ASSERT_TRUE(Engine::WriteFileAtomically(file, WorkbookWriter::Zip(WorkbookWriter::Xlsx(sheets))));
    const auto xlsx = WorkbookSheetSource::Open(file);
    ASSERT_TRUE(xlsx);
    const auto fromXlsx = Import(**xlsx);
    ASSERT_TRUE(fromXlsx) << fromXlsx.error().message;
    EXPECT_EQ(*fromXlsx, *expected);

    auto ods = InMemory(WorkbookFormat::Ods, WorkbookWriter::Ods(sheets));
    const auto fromOds = Import(ods);
    ASSERT_TRUE(fromOds) << fromOds.error().message;
    EXPECT_EQ(*fromOds, *expected);
}

TEST(WorkbookImport, ABadNumberCellIsNamedAsInTheCsvFiles) {
    const TestSupport::LogCapture log;
    auto sheets = DesignSheets();
    // Grid indexes count from zero, so this is row 14, column B. In the xlsx form the filled cells
    // of even rows carry no reference, so the reader has to count to arrive at B.
    sheets[1].rows[13][1] = "x"; // Levels!B14
    for (const WorkbookFormat format : {WorkbookFormat::Xlsx, WorkbookFormat::Ods}) {
        auto source = InMemory(format, format == WorkbookFormat::Xlsx ? WorkbookWriter::Xlsx(sheets)
                                                                      : WorkbookWriter::Ods(sheets));
        const auto imported = Import(source);
        ASSERT_FALSE(imported);
        EXPECT_EQ(imported.error().message, "Levels!B14: expected a whole number, found 'x'");
    }
}

TEST(WorkbookCells, XlsxCellsReadAsTheSheetShowsThem) {
    // Row 1 leaves out B1, and F1 lies past column E. Row 2 has neither a number nor references
    // and takes its place after row 1. Row 4 lists B4 before A4. Row 5 holds only a styled cell
    // and an empty shared string, and row 40 is below the range, so neither shows in the result.
    const std::string data =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="b"><v>1</v></c><c r="D1" t="e"><v>#N/A</v></c>)"
        R"(<c r="E1"><v>0.25000000000000001</v></c><c r="F1"><v>9</v></c></row>)"
        R"(<row><c t="inlineStr"><is><r><t>in</t></r><r><t xml:space="preserve"> line</t></r></is></c><c/>)"
        R"(<c><f>1+2</f><v>3.0</v></c><c t="str"><f>A1</f><v>text</v></c></row>)"
        R"(<row r="3"><c r="C3" t="s"><v>2</v></c></row>)"
        R"(<row r="4"><c r="B4"><v>1E+6</v></c><c r="A4"><v>-0</v></c></row>)"
        R"(<row r="5"><c r="A5" s="1"/><c r="B5" t="s"><v>1</v></c></row>)"
        R"(<row r="40"><c r="A40"><v>9</v></c></row>)";
    // Cells with t="s" point into this list by index: A1 takes 0, B5 takes 1, C3 takes 2. In the
    // last string _x000D_ stands for a carriage return and _x005F_ for an underscore, so the
    // x0041_ after it stays literal text.
    auto source = InMemory(
        WorkbookFormat::Xlsx,
        WorkbookWriter::XlsxWithSheet("Sheet", data, {"Hello, world", "", "a_x000D__x005F_x0041_b"}));
    // Empty cells at the end of a row and empty rows at the end are dropped, while gaps before a
    // filled cell stay as empty strings. Numbers come back short: 3.0 as 3, 1E+6 as 1000000, -0 as
    // 0.
    EXPECT_EQ(source.GetRows(Range("Sheet", "A1", "E30")).value(),
              (Rows{{"Hello, world", "", "TRUE", "#N/A", "0.25"},
                    {"in line", "", "3", "text"},
                    {"", "", "a\r_x0041_b"},
                    {"0", "1000000"}}));
    EXPECT_EQ(source.GetRows(Range("Sheet", "B2", "D4")).value(),
              (Rows{{"", "3", "text"}, {"", "a\r_x0041_b"}, {"1000000"}}));
}

TEST(WorkbookCells, OdsCellsReadAsTheSheetShowsThem) {
    // Paragraphs in one cell join with a line break. The second loses its leading spaces, and its
    // typed space plus text:s with a count of 2 makes three. The percentage cell gives its
    // office:value 0.5, not the shown 50%, and the annotation is not cell text. The group does not
    // change the number of row 4.
    const std::string rows =
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>first</text:p>)"
        R"(<text:p>  two <text:s text:c="2"/>spaces</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="2" office:value-type="float")"
        R"( office:value="0.25000000000000001"><text:p>0.25</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-spanned="2" office:value-type="boolean" office:boolean-value="true">)"
        R"(<text:p>TRUE</text:p></table:table-cell><table:covered-table-cell/></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:formula="of:=1+2")"
        R"( office:value-type="float" office:value="3"><text:p>3</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="percentage" office:value="0.5"><text:p>50%</text:p></table:table-cell>)"
        R"(</table:table-row><table:table-row-group><table:table-row><table:table-cell/>)"
        R"(<table:table-cell office:value-type="string"><text:p><text:span>a</text:span> <text:span>b</text:span>)"
        R"(<text:line-break/>c<text:tab/>d</text:p><office:annotation><text:p>note</text:p></office:annotation>)"
        R"(</table:table-cell></table:table-row></table:table-row-group>)"
        R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="16384"/>)"
        R"(</table:table-row><table:table-row><table:table-cell office:value-type="string"><text:p>far below</text:p>)"
        R"(</table:table-cell></table:table-row>)";
    auto source = InMemory(WorkbookFormat::Ods, WorkbookWriter::OdsWithTable("Sheet", rows));
    EXPECT_EQ(
        source.GetRows(Range("Sheet", "A1", "E30")).value(),
        (Rows{
            {"first\ntwo   spaces", "0.25", "0.25", "TRUE"}, {"3", "0.5"}, {"3", "0.5"}, {"", "a b\nc\td"}}));
    // Data fills rows 1 to 4 and the repeated blank row fills 5 to 1048574, so this text sits in
    // row 1048575.
    EXPECT_EQ(source.GetRows(Range("Sheet", "A1048575", "C1048575")).value(), (Rows{{"far below"}}));
}

// A filled cell outside a table's range is found however far away it is, and nothing before it
// counts, in both formats: beside the range in a row of it, far below it, or not at all.
TEST(WorkbookCells, TheFirstFilledCellOutsideARangeIsFoundHoweverFar) {
    // A1 and B3 are inside E10. F3 is past column E and comes before A1048576, which is outside
    // too but in a later row.
    const std::string xlsxBeside = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
                                   R"(<row r="3"><c r="B3"><v>1</v></c><c r="F3" t="s"><v>1</v></c></row>)"
                                   R"(<row r="1048576"><c r="A1048576"><v>9</v></c></row>)";
    const std::string xlsxFar = R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="C2" t="s"><v>2</v></c></row>)"
                                R"(<row r="1048576"><c r="D1048576" t="s"><v>1</v></c></row>)";
    const std::vector<std::string> shared{"id", "far", "   "};
    auto beside = InMemory(WorkbookFormat::Xlsx, WorkbookWriter::XlsxWithSheet("Sheet", xlsxBeside, shared));
    auto far = InMemory(WorkbookFormat::Xlsx, WorkbookWriter::XlsxWithSheet("Sheet", xlsxFar, shared));
    const CellAddress lastCell{4, 10}; // E10
    const auto besideCell = beside.FirstCellOutside("Sheet", lastCell).value();
    ASSERT_TRUE(besideCell);
    EXPECT_EQ(A1Notation::CellName(besideCell->at.column, besideCell->at.row), "F3");
    EXPECT_EQ(besideCell->text, "far");
    const auto farCell = far.FirstCellOutside("Sheet", lastCell).value();
    ASSERT_TRUE(farCell);
    EXPECT_EQ(A1Notation::CellName(farCell->at.column, farCell->at.row), "D1048576");
    // With the range reaching the last row, D1048576 is inside it, as D comes before E.
    EXPECT_FALSE(far.FirstCellOutside("Sheet", {4, 1048576}).value());

    // Row 1 holds the id and the repeated blank rows take 2 to 1048001. The five rows after them
    // are 1048002 to 1048006, with 7 in 100 columns from C, which are the column indexes 2 to 101.
    const std::string odsRows =
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>id</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="16000"/></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="16384"/>)"
        R"(</table:table-row><table:table-row table:number-rows-repeated="5"><table:table-cell table:number-columns-repeated="2"/>)"
        R"(<table:table-cell table:number-columns-repeated="100" office:value-type="float" office:value="7">)"
        R"(<text:p>7</text:p></table:table-cell></table:table-row>)";
    auto ods = InMemory(WorkbookFormat::Ods, WorkbookWriter::OdsWithTable("Sheet", odsRows));
    const auto odsCell = ods.FirstCellOutside("Sheet", lastCell).value();
    ASSERT_TRUE(odsCell);
    EXPECT_EQ(A1Notation::CellName(odsCell->at.column, odsCell->at.row), "C1048002");
    EXPECT_EQ(odsCell->text, "7");
    // Beside the range in its rows: the first of a repeated run of cells past its last column.
    const auto besideOds = ods.FirstCellOutside("Sheet", {1, 1048010}).value();
    ASSERT_TRUE(besideOds);
    EXPECT_EQ(A1Notation::CellName(besideOds->at.column, besideOds->at.row), "C1048002");
    // This range ends exactly at the far corner of the repeated block, so no cell of it is left
    // outside.
    EXPECT_FALSE(ods.FirstCellOutside("Sheet", {101, 1048006}).value());
}

struct BadWorkbook {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    WorkbookFormat format;
    // Called in the test's body, not when the cases are registered, so the largest content is
    // built only if its case runs.
    std::function<std::vector<std::byte>()> bytes;
    const char* sheet;
    std::string message; // the start of the message
};

// GoogleTest finds this by argument type; without it, a failure would describe the parameter by
// its raw bytes.
void PrintTo(const BadWorkbook& workbook, std::ostream* out) {
    *out << workbook.name;
}

// Works on its own copy. A name that matches nothing leaves the list whole, and the case would
// then test an intact workbook.
WorkbookWriter::Parts Without(WorkbookWriter::Parts parts, const std::string& part) {
    std::erase_if(parts, [&part](const auto& entry) { return entry.first == part; });
    return parts;
}

WorkbookWriter::Parts XlsxSheet(const std::string& data = "") {
    return WorkbookWriter::XlsxWithSheet("Sheet", data, {"a"});
}

WorkbookWriter::Parts OdsContent(std::string content) {
    auto parts = WorkbookWriter::OdsWithTable("Sheet", "");
    // Index 1 is content.xml in the order OdsFrame returns; another order there would overwrite
    // the wrong part here.
    parts[1].second = std::move(content);
    return parts;
}

class BadWorkbookTest : public ::testing::TestWithParam<BadWorkbook> {};

// The failure comes out of GetRows, even for bytes that are not a zip at all. Only the start is
// compared, as some expected texts break off before a detail.
TEST_P(BadWorkbookTest, IsAnErrorNamingWhatIsWrong) {
    WorkbookSheetSource source(GetParam().format, GetParam().bytes(),
                               GetParam().format == WorkbookFormat::Xlsx ? "book.xlsx" : "book.ods");
    const auto rows = source.GetRows(Range(GetParam().sheet, "A1", "C3"));
    ASSERT_FALSE(rows);
    EXPECT_THAT(rows.error().message, StartsWith(GetParam().message));
}

// The zipBomb content is (64 << 20) + 1 = 67108865 bytes, one more than 64 MiB. Being all spaces
// it packs very small, so the limit has to look at the unpacked size, not at the archive's.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWorkbookTest,
    ::testing::Values(
        BadWorkbook{"unknownXlsxSheet", WorkbookFormat::Xlsx, [] { return WorkbookWriter::Zip(XlsxSheet()); },
                    "Levels", "Levels: no sheet of this name in book.xlsx"},
        BadWorkbook{"unknownOdsSheet", WorkbookFormat::Ods,
                    [] { return WorkbookWriter::Zip(WorkbookWriter::OdsWithTable("Sheet", "")); }, "Levels",
                    "Levels: no sheet of this name in book.ods"},
        BadWorkbook{"notAZip", WorkbookFormat::Xlsx,
                    [] { return std::vector<std::byte>(100, std::byte{'P'}); }, "Sheet",
                    "book.xlsx: not a workbook (Not a zip archive)"},
        BadWorkbook{"truncatedZip", WorkbookFormat::Ods,
                    [] {
                        auto bytes = WorkbookWriter::Zip(WorkbookWriter::OdsWithTable("Sheet", ""));
                        // A zip keeps its directory at the end, so the first half alone does not
                        // open as an archive.
                        bytes.resize(bytes.size() / 2);
                        return bytes;
                    },
                    "Sheet", "book.ods: not a workbook ("},
        BadWorkbook{"noWorkbookPart", WorkbookFormat::Xlsx,
                    [] { return WorkbookWriter::Zip(Without(XlsxSheet(), "xl/workbook.xml")); }, "Sheet",
                    "book.xlsx: the workbook has no part 'xl/workbook.xml'"},
        BadWorkbook{"noSheetPart", WorkbookFormat::Xlsx,
                    [] { return WorkbookWriter::Zip(Without(XlsxSheet(), "xl/worksheets/sheet1.xml")); },
                    "Sheet", "book.xlsx: the workbook has no part 'xl/worksheets/sheet1.xml'"},
        BadWorkbook{"noContent", WorkbookFormat::Ods,
                    [] {
                        return WorkbookWriter::Zip(
                            Without(WorkbookWriter::OdsWithTable("Sheet", ""), "content.xml"));
                    },
                    "Sheet", "book.ods: the workbook has no part 'content.xml'"},
        BadWorkbook{"brokenXml", WorkbookFormat::Ods,
                    [] { return WorkbookWriter::Zip(OdsContent("<office:document-content><office:body>")); },
                    "Sheet", "book.ods: the part 'content.xml' is not well-formed XML: "},
        BadWorkbook{
            "unknownSharedString", WorkbookFormat::Xlsx,
            [] { return WorkbookWriter::Zip(XlsxSheet(R"(<row r="2"><c r="B2" t="s"><v>7</v></c></row>)")); },
            "Sheet", "Sheet!B2: the shared string '7' is not in the workbook's table"},
        BadWorkbook{"textNotUtf8", WorkbookFormat::Xlsx,
                    [] {
                        // 0xCF opens a two-byte UTF-8 sequence, but 0xF0 cannot continue it. The
                        // writer copies both bytes unchanged into the string table.
                        return WorkbookWriter::Zip(WorkbookWriter::XlsxWithSheet(
                            "Sheet", R"(<row r="2"><c r="C2" t="s"><v>0</v></c></row>)", {"Ok\xCF\xF0"}));
                    },
                    "Sheet", "Sheet!C2: the cell's text is not UTF-8; the workbook is damaged"},
        BadWorkbook{
            "badCellReference", WorkbookFormat::Xlsx,
            [] { return WorkbookWriter::Zip(XlsxSheet(R"(<row r="1"><c r="1A"><v>7</v></c></row>)")); },
            "Sheet", "book.xlsx: not a cell in A1 notation: '1A'"},
        BadWorkbook{
            "zipBomb", WorkbookFormat::Ods,
            [] { return WorkbookWriter::Zip(OdsContent(std::string((std::size_t{64} << 20) + 1, ' '))); },
            "Sheet", "book.ods: the part 'content.xml' unpacks to more than 64 MiB"},
        BadWorkbook{
            "hugeCellText", WorkbookFormat::Ods,
            [] {
                return WorkbookWriter::Zip(WorkbookWriter::OdsWithTable(
                    "Sheet",
                    R"(<table:table-row><table:table-cell office:value-type="string"><text:p>)"
                    R"(<text:s text:c="4000000000"/></text:p></table:table-cell></table:table-row>)"));
            },
            "Sheet", "Sheet!A1: the cell holds more text than a spreadsheet cell can"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkbookFile, FormatComesFromTheExtension) {
    EXPECT_EQ(WorkbookSheetSource::FormatOf("design/Book.XLSX").value(), WorkbookFormat::Xlsx);
    EXPECT_EQ(WorkbookSheetSource::FormatOf("Book.ods").value(), WorkbookFormat::Ods);
    EXPECT_EQ(WorkbookSheetSource::Open("Book.xls").error(),
              "a workbook file ends in .xlsx or .ods: 'Book.xls'");

    // A missing file is not an error of Open: it still gives a source, and the failure to read
    // shows in GetRows.
    const auto missing = WorkbookSheetSource::Open("/nonexistent/Book.ods");
    ASSERT_TRUE(missing);
    const auto rows = (*missing)->GetRows(Range("Sheet", "A1", "B2"));
    ASSERT_FALSE(rows);
    EXPECT_THAT(rows.error().message, StartsWith("/nonexistent/Book.ods: cannot read the workbook: "));
}

} // namespace
