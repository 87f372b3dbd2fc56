/*
 * Compares the level data that a launched game holds with the designers' CSV table, so that an
 * import that drops or changes a row is noticed.
 */
#include "game/GoogleSheets/CsvTable.h"
#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "tests/game/support/GameTest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace Services::DataManagementService;

// A file that cannot be opened gives an empty text, not an error; the row check in the test
// catches that.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PackagedConfiguration : public TestSupport::GameTest {};

// The level a new player starts is the designers' first row of "Levels", as the build imported it.
TEST_F(PackagedConfiguration, AFreshInstallPlaysTheDesignersFirstLevel) {
    const auto sheet = GoogleSheets::CsvTable::Parse(
        ReadText(std::filesystem::path(KORVANE_TEST_FIXTURES) / ".." / ".." / "design" / "Levels.csv"));
    ASSERT_TRUE(sheet);
    // Row 0 is the heading, so the first level is row 1 and two rows are the least that will do.
    ASSERT_GE(sheet->Rows().size(), 2U);
    const auto& designed = sheet->Rows()[1];

    Launch();
    // Gives the start-up frames to load the tables before the database is asked.
    Step(30);
    const auto database = Registry().Single<IGlobalDatabaseService>();
    const auto& levels = database->GetConfigContainer<LevelDataContainer>().Data;
    ASSERT_FALSE(levels.empty());
    const auto& first = levels.front();
    EXPECT_EQ(first.levelId, designed[0]);
    EXPECT_EQ(std::to_string(first.itemsTypeCount), designed[1]);
    // The sheet holds the item kinds in one cell, so the list is joined with commas, without
    // spaces, to match it.
    std::string kinds;
    for (const std::string& kind : first.itemsId) {
        if (!kinds.empty()) {
            kinds += ',';
        }
        kinds += kind;
    }
    EXPECT_EQ(kinds, designed[2]);
    // One row less, for the heading.
    EXPECT_EQ(levels.size(), sheet->Rows().size() - 1) << "every designed level is packaged";
}

} // namespace
