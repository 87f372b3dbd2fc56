#include "game/Bot/BotPlayerModel.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Bot::BotBoard;
using Bot::BotMove;
using Bot::BotPlayerModel;
using Kind = BotMove::Kind;

// A field of `kinds` kinds with `each` items of every kind, all reachable, and the row given.
BotBoard Field(int kinds, int each, std::vector<std::string> row = {}, int freeCells = 7) {
    BotBoard board;
    board.row = std::move(row);
    board.freeCells = freeCells;
    for (int k = 0; k < kinds; ++k) {
        const std::string kind = "Kind" + std::to_string(k);
        board.onField[kind] = each;
        board.reachable[kind] = each;
    }
    return board;
}

const BotMove TapKind0{Kind::TapItem, "Kind0", "most common on the field"};

// Counts the seconds of game time the player takes for the move, stepping a frame at a time.
double SecondsToMove(BotPlayerModel& model, const BotBoard& board, const BotMove& best,
                     BotMove* made = nullptr) {
    constexpr double Frame = 1.0 / 60.0;
    for (double now = 0.0; now < 600.0; now += Frame) {
        if (auto move = model.Decide(board, best, now)) {
            if (made) {
                *made = *move;
            }
            return now;
        }
    }
    return -1.0;
}

TEST(BotPlayerModel, ThinksLongerWithMoreItemsAndKindsAndWhenSearchingForAThird) {
    const BotPlayerModel model(1);
    const double few = model.ThinkingSeconds(Field(3, 3), TapKind0);
    const double moreKinds = model.ThinkingSeconds(Field(9, 3), TapKind0);
    const double moreItems = model.ThinkingSeconds(Field(3, 9), TapKind0);
    EXPECT_GT(moreKinds, moreItems) << "more kinds to tell apart for the same scan per item";
    EXPECT_GT(moreItems, few);
    // The third of a pair is one item among many: finding it costs more than taking any common one.
    BotBoard pair = Field(9, 3, {"Kind0", "Kind0"}, 5);
    pair.onField["Kind0"] = 1;
    pair.reachable["Kind0"] = 1;
    EXPECT_GT(model.ThinkingSeconds(pair, TapKind0), moreKinds);
    // A booster needs no search of the field.
    EXPECT_LT(model.ThinkingSeconds(Field(9, 3), {Kind::Shuffle, {}, "stuck"}), few);
}

TEST(BotPlayerModel, APlayIsRepeatedByItsSeedAndVariesWithIt) {
    const auto plays = [](std::uint32_t seed) {
        BotPlayerModel model(seed);
        std::vector<double> times;
        for (int move = 0; move < 20; ++move) {
            times.push_back(SecondsToMove(model, Field(6, 3), TapKind0));
        }
        return times;
    };
    EXPECT_EQ(plays(5), plays(5));
    EXPECT_NE(plays(5), plays(6));
    for (const double seconds : plays(5)) {
        EXPECT_GT(seconds, 0.0);
    }
}

TEST(BotPlayerModel, WorseTapsOnlyWhereTheRowHasRoomAndWaitingPassesAtOnce) {
    BotPlayerModel::Parameters careless;
    careless.worsePickChance = 1.0;
    BotPlayerModel model(3, careless);
    std::set<std::string> tapped;
    for (int move = 0; move < 30; ++move) {
        BotMove made;
        SecondsToMove(model, Field(4, 3), TapKind0, &made);
        EXPECT_EQ(made.kind, Kind::TapItem);
        tapped.insert(made.item);
    }
    EXPECT_FALSE(tapped.contains("Kind0")) << "every pick was the worse one";
    EXPECT_GT(tapped.size(), 1U);
    // Two free cells: a wrong kind could fill the row, so the best tap is made.
    const BotMove pairUp{Kind::TapItem, "Kind1", "pair with the row"};
    BotMove made;
    SecondsToMove(model, Field(4, 3, {"Kind1", "Kind2", "Kind2", "Kind3", "Kind3"}, 2), pairUp, &made);
    EXPECT_EQ(made, pairUp);
    const BotMove wait{Kind::Wait, {}, "no safe tap"};
    EXPECT_EQ(model.Decide(Field(4, 3), wait, 0.0), std::optional<BotMove>(wait));
}

} // namespace
