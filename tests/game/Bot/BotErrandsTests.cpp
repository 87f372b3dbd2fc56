#include "game/Bot/BotErrands.h"

#include <gtest/gtest.h>

namespace {

// The pack the bot buys: a single booster, of the kind it has fewest of among those the coins pay for (undo
// 50, hint 60, shuffle 55), the first of the price list on a tie; none below the cheapest.
TEST(BotErrands, BuysASingleBoosterOfTheKindItHasFewestOfThatTheCoinsPayFor) {
    struct Case {
        int coins;
        std::array<int, 3> boosters; // undo, hint, shuffle
        const char* pack;            // null: none
    };
    const Case cases[]{
        {49, {0, 0, 0}, nullptr},
        {50, {1, 2, 2}, "UndoBooster1"},
        {100, {3, 0, 2}, "HintBooster1"},
        {59, {3, 0, 2}, "ShuffleBooster1"},
        {54, {3, 0, 2}, "UndoBooster1"},
        {1000, {4, 4, 4}, "UndoBooster1"},
        {1000, {4, 4, 3}, "ShuffleBooster1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.coins << " coins, " << test.boosters[0] << "/"
                                        << test.boosters[1] << "/" << test.boosters[2]);
        const auto* pack = Bot::BotErrands::PackToBuy(test.coins, test.boosters);
        if (!test.pack) {
            EXPECT_EQ(pack, nullptr);
            continue;
        }
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->name, test.pack);
        EXPECT_EQ(pack->count, 1);
    }
}

} // namespace
