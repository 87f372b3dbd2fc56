/*
 * Feeds hand-made play outcomes into the statistics of one level and checks the figures that come
 * out, then checks the text line that carries one outcome. Winning plays come from one helper,
 * lost and broken ones are made in place. Each test fills its own statistics first and reads them
 * afterwards.
 */
#include "app/validate/LevelStats.h"

#include <gmock/gmock.h>

namespace {

using Validate::LevelStats;
using Validate::PlayOutcome;

PlayOutcome Won(double timeLeft, int stars) {
    PlayOutcome play;
    play.won = true;
    play.timeLeft = timeLeft;
    play.stars = stars;
    play.taps = 10;
    return play;
}

// A lost play leaves no time and no stars, and a broken one counts as lost: ten plays, of which seven won.
TEST(LevelStats, LostAndBrokenPlaysCountAgainstTheLevel) {
    LevelStats stats(7, 4, true);
    for (const double left : {90.0, 80.0, 70.0, 60.0, 50.0, 40.0, 30.0}) {
        stats.Add(Won(left, 2));
    }
    PlayOutcome lost;
    lost.timeLeft = 12.0; // the row filled with time still on the clock
    lost.taps = 20;
    lost.boosters = 3;
    stats.Add(lost);
    stats.Add(PlayOutcome::Broken("hung: no end in 120 s"));
    stats.Add(PlayOutcome::Broken("hung: no end in 120 s"));

    // The seven wins hold 420 s and 14 stars, and both means divide by all ten plays: 42.0 s and
    // 1.4 stars. Counting the lost play's 12 s would give 43.2 s. Taps show only in the row: 7 *
    // 10 + 20 = 90, so 9.0 a play.
    EXPECT_DOUBLE_EQ(stats.WinRate(), 0.7);
    EXPECT_DOUBLE_EQ(stats.MeanStars(), 1.4);
    EXPECT_DOUBLE_EQ(stats.MeanTimeLeft(), 42.0);
    EXPECT_DOUBLE_EQ(stats.TimeLeftTenthPercentile(), 0.0);
    EXPECT_DOUBLE_EQ(stats.MeanBoosters(), 0.3);
    EXPECT_EQ(stats.BrokenPlays(), 2);
    EXPECT_EQ(stats.CsvRow(), "7,4,1,10,0.700,1.40,42.0,0.0,9.0,0.30,2,2x hung: no end in 120 s");
}

TEST(LevelStats, TheTenthPercentileIsTheNearestRank) {
    struct Case {
        std::vector<double> left;
        double tenth;
    };
    // The rank is a tenth of the number of plays, rounded up: 1 for one play or five, 2 for
    // twenty, whose second smallest time is 10. Interpolation would give 18 for the five plays.
    const std::vector<Case> cases{
        {{50.0}, 50.0},
        {{90.0, 10.0, 50.0, 70.0, 30.0}, 10.0},
        {{100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5}, 10.0},
    };
    for (const Case& c : cases) {
        LevelStats stats(1, 3, false);
        for (const double left : c.left) {
            stats.Add(Won(left, 3));
        }
        EXPECT_DOUBLE_EQ(stats.TimeLeftTenthPercentile(), c.tenth) << c.left.size() << " plays";
    }
}

TEST(PlayOutcome, ALineReadsBackAsTheOutcomeItSays) {
    PlayOutcome play = Won(54.25, 3);
    play.boosters = 2;
    const auto back = PlayOutcome::Parse(play.Line());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->won);
    EXPECT_DOUBLE_EQ(back->timeLeft, 54.25);
    EXPECT_EQ(back->stars, 3);
    EXPECT_EQ(back->boosters, 2);
    // In turn: another beginning, missing taps and boosters, a result that is neither won nor
    // lost, and text after the last field.
    for (const char* other : {"level 3: won", "measured play: won timeLeft=5 stars=1",
                              "measured play: maybe "
                              "timeLeft=5.00 stars=1 taps=2 boosters=0",
                              "measured play: won timeLeft=5.00 stars=1 taps=2 boosters=0 and more"}) {
        EXPECT_FALSE(PlayOutcome::Parse(other)) << other;
    }
}

} // namespace
