/*
 * Pins down a signed duration held as a whole number of 100 ns ticks, ten million to the second.
 * The tests build spans from separate fields or fractional units, then read them back as ticks,
 * components, totals and text. Others push arithmetic and conversions past the ends of the range.
 * No test depends on state left by another.
 */
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

TEST(TimeSpanTests, ComponentsTruncateTowardZeroAndTotalsAreExact) {
    const TimeSpan span(1, 2, 3, 4, 5); // 1 d 02:03:04.005
    // 86'400 + 7'200 + 180 + 4.005 is 93'784.005 s, times ten million ticks.
    EXPECT_EQ(span.Ticks(), 937'840'050'000);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'784.005);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 93'784'005.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);

    // Each component carries the sign. Flooring instead of truncating would give -2 days here,
    // with positive smaller fields.
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(negative.TotalDays(), -span.TotalDays());
    EXPECT_EQ(negative.Duration(), span);

    // Out-of-range fields carry over instead of failing.
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan(0, 0, -30).Ticks(), -30 * TimeSpan::TicksPerSecond);
}

TEST(TimeSpanTests, FractionalUnitsRoundToTheNearestTick) {
    // A frame of 1/60 s is 166666.67 ticks; sixty of them must stay within a few microseconds of a second.
    const TimeSpan frame = TimeSpan::FromSeconds(1.0 / 60.0);
    EXPECT_EQ(frame.Ticks(), 166'667);
    TimeSpan total;
    for (int i = 0; i < 60; ++i) {
        total += frame;
    }
    // 60 * 166'667 is 10'000'020 ticks, 2 microseconds over a second where 10 are allowed.
    EXPECT_NEAR(total.TotalSeconds(), 1.0, 1e-5);

    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0); // 0.4 tick
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1); // 0.6 tick: rounded, not cut off
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00006).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromSeconds(2.5).Milliseconds(), 500);
    EXPECT_EQ(TimeSpan::FromHours(-1.25), -TimeSpan(1, 15, 0));
}

TEST(TimeSpanTests, ArithmeticAndComparisons) {
    const TimeSpan a = TimeSpan::FromSeconds(90);
    const TimeSpan b = TimeSpan::FromMinutes(1);
    EXPECT_EQ(a + b, TimeSpan::FromSeconds(150));
    EXPECT_EQ(a - b, TimeSpan::FromSeconds(30));
    EXPECT_EQ(b - a, -TimeSpan::FromSeconds(30));
    EXPECT_LT(b, a);
    EXPECT_GT(a, b);
    EXPECT_LE(a, a);
    EXPECT_NE(a, b);
    EXPECT_LT(-a, TimeSpan::Zero());
}

TEST(TimeSpanTests, OverflowThrowsInsteadOfWrapping) {
    EXPECT_THROW((void)(TimeSpan::MaxValue() + TimeSpan(1)), std::overflow_error);
    EXPECT_THROW((void)(TimeSpan::MinValue() - TimeSpan(1)), std::overflow_error);
    // The lowest value is -2^63 ticks and has no positive counterpart, so neither negation nor
    // Duration() has a result to return.
    EXPECT_THROW((void)-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW((void)TimeSpan::MinValue().Duration(), std::overflow_error);
    EXPECT_THROW((void)TimeSpan::FromDays(1e20), std::overflow_error);
    // NaN compares false with every bound, so a check asking only "too large or too small?" would
    // let it through.
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), std::overflow_error);
}

TEST(TimeSpanTests, ToStringUsesTheConstantForm) {
    EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
    // The day part appears only when it is not zero; a fraction, when there is one, is written
    // with all seven digits.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 0, -30).ToString(), "-00:00:30");
    EXPECT_EQ(TimeSpan(1).ToString(), "00:00:00.0000001");
    // Its magnitude does not fit in a signed 64-bit count, so the text cannot be made by negating
    // first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

} // namespace
} // namespace Engine
