/*
 * Checks the easing curves that ApplyEase computes from a curve and a progress t. Two tables drive
 * the tests: a flat list of curves for the checks on end values, and the same curves without
 * Linear grouped in threes for the symmetry checks. Exact values, mirror rules and overshoot are
 * tested separately, so a failure tells whether a formula, its counterpart or its range is off.
 * ApplyEase is called directly, with no tween or frame stepping involved.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using Engine::ApplyEase;
using Engine::Ease;

// A curve left out of this list is not checked for its end values.
constexpr Ease All[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// Each family as in, out, in-out.
struct Family {
    Ease in, out, inOut;
};
// Linear has no in, out and in-out variants, so it is absent here.
constexpr Family Families[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Gives 0.01 to 0.99 in steps of 0.01. The ends 0 and 1 are left out because the first test pins
// them exactly.
std::vector<float> Samples() {
    std::vector<float> samples;
    for (int i = 1; i < 100; ++i) {
        // Dividing the integer each time keeps rounding errors from adding up over the steps.
        samples.push_back(static_cast<float>(i) / 100.0F);
    }
    return samples;
}

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOneAlsoWhenAskedBeyond) {
    for (const Ease ease : All) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(ApplyEase(ease, 0.0F), 0.0F);
        EXPECT_EQ(ApplyEase(ease, 1.0F), 1.0F);
        // Progress outside 0 to 1 is clamped, even for curves that overshoot in between.
        EXPECT_EQ(ApplyEase(ease, -0.5F), 0.0F);
        EXPECT_EQ(ApplyEase(ease, 1.5F), 1.0F);
    }
}

// The in-out rows use t = 0.25, since at 0.5 those curves give 0.5 whatever their power. For
// InOutQuad, 2 * 0.25 * 0.25 = 0.125.
TEST(Ease, KnownValuesHalfWay) {
    const float sqrtHalf = std::numbers::sqrt2_v<float> / 2.0F;
    const struct {
        Ease ease;
        float t, expected;
    } rows[] = {
        {Ease::Linear, 0.5F, 0.5F},
        {Ease::InSine, 0.5F, 1.0F - sqrtHalf},
        {Ease::OutSine, 0.5F, sqrtHalf},
        {Ease::InQuad, 0.5F, 0.25F},
        {Ease::OutQuad, 0.5F, 0.75F},
        {Ease::InOutQuad, 0.25F, 0.125F},
        {Ease::InCubic, 0.5F, 0.125F},
        {Ease::OutCubic, 0.5F, 0.875F},
        {Ease::InOutCubic, 0.25F, 0.0625F},
        {Ease::InQuart, 0.5F, 0.0625F},
        {Ease::InQuint, 0.5F, 0.03125F},
        {Ease::OutQuint, 0.5F, 0.96875F},
        {Ease::InExpo, 0.5F, 0.03125F},
        {Ease::OutExpo, 0.5F, 0.96875F},
        {Ease::InCirc, 0.5F, 1.0F - std::sqrt(0.75F)},
        {Ease::OutCirc, 0.5F, std::sqrt(0.75F)},
        {Ease::InBack, 0.5F, -0.0876975F},
        {Ease::OutBack, 0.5F, 1.0876975F},
        {Ease::OutElastic, 0.5F, 1.015625F},
        {Ease::OutBounce, 0.5F, 0.765625F},
        {Ease::InBounce, 0.5F, 0.234375F},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(ApplyEase(row.ease, row.t), row.expected, 1e-5F) << static_cast<int>(row.ease);
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    for (const Family& family : Families) {
        SCOPED_TRACE(static_cast<int>(family.in));
        for (const float t : Samples()) {
            // The out curve is the in curve turned half round: OutQuad at 0.25 is 1 - 0.75 * 0.75
            // = 0.4375.
            EXPECT_NEAR(ApplyEase(family.out, t), 1.0F - ApplyEase(family.in, 1.0F - t), 1e-5F) << t;
            EXPECT_NEAR(ApplyEase(family.inOut, t), 1.0F - ApplyEase(family.inOut, 1.0F - t), 1e-5F) << t;
        }
        EXPECT_NEAR(ApplyEase(family.inOut, 0.5F), 0.5F, 1e-5F);
    }
}

TEST(Ease, BackAndElasticLeaveTheRangeBounceAndTheRestStayInIt) {
    const struct {
        Ease ease;
        bool overshoots, undershoots;
    } rows[] = {
        {Ease::OutBack, true, false},    {Ease::InBack, false, true},       {Ease::InOutBack, true, true},
        {Ease::OutElastic, true, false}, {Ease::InElastic, false, true},    {Ease::OutBounce, false, false},
        {Ease::InBounce, false, false},  {Ease::InOutBounce, false, false}, {Ease::OutExpo, false, false},
        {Ease::InOutSine, false, false},
    };
    for (const auto& row : rows) {
        // Both start at the opposite end of the range, so the samples decide them and neither
        // counts as out of range by itself.
        float highest = 0.0F;
        float lowest = 1.0F;
        for (const float t : Samples()) {
            highest = std::max(highest, ApplyEase(row.ease, t));
            lowest = std::min(lowest, ApplyEase(row.ease, t));
        }
        // The comparison is strict: a curve that only touches 1 has not overshot.
        EXPECT_EQ(highest > 1.0F, row.overshoots) << static_cast<int>(row.ease);
        EXPECT_EQ(lowest < 0.0F, row.undershoots) << static_cast<int>(row.ease);
    }
}

} // namespace
