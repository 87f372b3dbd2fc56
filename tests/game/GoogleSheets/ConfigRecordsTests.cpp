/*
 * Turns single sheet rows, given as vectors of cell text, into typed records through SetValues and
 * compares the resulting fields. Two tests also capture the log, because filling a record writes
 * one line that repeats its cells. No CSV parsing or file access takes part, so a failure here
 * points at the conversion of the cells themselves.
 */
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "tests/support/HeadlessApp.h"

#include <clocale>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using namespace GoogleSheets::GoogleSheetsSettings;
using Services::DataManagementService::AchievementsType;
using Services::DataManagementService::BoosterType;
using ::testing::ElementsAre;

using Cells = std::vector<std::string>;

// Compares a reward by type and amount, so a list of boosters can be checked without an equality
// operator on the entry type.
MATCHER_P2(Booster, type, amount, "") {
    return arg.type == type && arg.value == amount;
}

TEST(ConfigRecords, LevelRowWithoutNewItems) {
    TestSupport::LogCapture log;
    LevelParams level;
    ASSERT_TRUE(level.SetValues(Cells{"12", "4", "apple,pear,plum,fig,kiwi", "0", "0.25"}));
    EXPECT_EQ(level.levelId, "12");
    EXPECT_EQ(level.itemsTypeCount, 4);
    EXPECT_THAT(level.itemsId, ElementsAre("apple", "pear", "plum", "fig", "kiwi"));
    EXPECT_TRUE(level.newItemsAfterLevel.empty());
    // Exact comparison holds because 0.25 is a power of two and has no rounding error in binary.
    EXPECT_EQ(level.pigProbability, 0.25F);
    EXPECT_THAT(log.Texts(),
                ElementsAre("LevelParams levelId: 12, itemsTypeCount: 4, itemsId: "
                            "apple,pear,plum,fig,kiwi, newItemsAfterLevel: , pigProbability: 0.25"));
}

TEST(ConfigRecords, LevelNewItemsDropOnlyZeros) {
    LevelParams level;
    ASSERT_TRUE(level.SetValues(Cells{"3", "2", "a,b,c", "0,b,0,c", "1"}));
    // Zeros go wherever they stand in the list and the order of the rest is kept.
    EXPECT_THAT(level.newItemsAfterLevel, ElementsAre("b", "c"));
    EXPECT_EQ(level.pigProbability, 1.0F);
}

TEST(ConfigRecords, DailyRowGivesOnlyTheBoostersGiven) {
    DailyRewardParams day;
    // The cells after the coins are the Undo, Hint and Shuffle amounts. An amount of 0 adds no
    // entry, so 0, 2, 0 leaves a single Hint entry.
    ASSERT_TRUE(day.SetValues(Cells{"3", "150", "0", "2", "0"}));
    EXPECT_EQ(day.day, 3);
    EXPECT_EQ(day.coins, 150);
    EXPECT_THAT(day.boostersRewards, ElementsAre(Booster(BoosterType::Hint, 2)));
}

TEST(ConfigRecords, StarsRowKeepsBoosterOrder) {
    StarsRewardParams step;
    ASSERT_TRUE(step.SetValues(Cells{"8", "200", "1", "0", "3"}));
    EXPECT_EQ(step.id, 8);
    EXPECT_EQ(step.coins, 200);
    EXPECT_THAT(step.boostersRewards,
                ElementsAre(Booster(BoosterType::Undo, 1), Booster(BoosterType::Shuffle, 3)));
}

TEST(ConfigRecords, AchievementRowGivesLadderAndType) {
    TestSupport::LogCapture log;
    AchievementsParams achievement;
    ASSERT_TRUE(achievement.SetValues(Cells{"2", "10/25/50", "20/40/80"}));
    EXPECT_EQ(achievement.achievementsType, AchievementsType::PassLevels);
    EXPECT_THAT(achievement.goalValues, ElementsAre(10, 25, 50));
    EXPECT_THAT(achievement.coinRewards, ElementsAre(20, 40, 80));
    EXPECT_THAT(
        log.Texts(),
        ElementsAre("AchievementsParams id: 2, goalValues: 10/25/50, coinRewards: 20/40/80, PassLevels"));
}

// Checks both ends of the id range, 1 and 9, where a mapping shifted by one would show.
TEST(ConfigRecords, AchievementTypesOfFirstAndLastIds) {
    AchievementsParams first;
    AchievementsParams last;
    ASSERT_TRUE(first.SetValues(Cells{"1", "5", "1"}));
    ASSERT_TRUE(last.SetValues(Cells{"9", "5", "1"}));
    EXPECT_EQ(first.achievementsType, AchievementsType::CollectItems);
    EXPECT_EQ(last.achievementsType, AchievementsType::CollectItemBall);
}

TEST(ConfigRecords, NumbersReadTheSameWhateverTheProcessLocale) {
    // A locale with a decimal comma must not change how "0.25" reads.
    const char* const previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    LevelParams level;
    const auto filled = level.SetValues(Cells{"1", "1", "a", "0", " 0.25 "});
    // Restored before the assertion: a failing ASSERT returns at once and would leave the German
    // locale to the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(filled);
    EXPECT_EQ(level.pigProbability, 0.25F);
}

} // namespace
