#include "engine/core/Random.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

namespace Engine {
namespace {

// Pinned outputs: a seed must give the same levels on every machine and in every build, so a
// change to the generator or to a mapping shows up here first.
TEST(RandomTests, SeedGivesTheSameSequenceEverywhere) {
    Random::InitState(12345);
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) {
        values.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(values, (std::vector<int>{82, 733, 824, 569, 97, 334, 571, 298}));

    Random::InitState(-1);
    values.clear();
    for (int i = 0; i < 8; ++i) {
        values.push_back(Random::Range(-5, 5));
    }
    EXPECT_EQ(values, (std::vector<int>{-3, 2, 1, 3, -1, 0, -3, -3}));

    Random::InitState(99);
    EXPECT_EQ(Random::Value(), 0.4978916049003601f);
    EXPECT_EQ(Random::Value(), 0.6252517104148865f);

    Random::InitState(7);
    const glm::quat q = Random::Rotation();
    EXPECT_EQ(q.x, 0.9349706768989563f);
    EXPECT_EQ(q.y, -0.3191118836402893f);
    EXPECT_EQ(q.z, 0.03619125857949257f);
    EXPECT_EQ(q.w, -0.15062424540519714f);
}

TEST(RandomTests, ReseedingRestartsAndNeighbouringSeedsDiffer) {
    Random::InitState(42);
    const int a = Random::Range(0, 1'000'000);
    const float b = Random::Value();
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1'000'000), a);
    EXPECT_EQ(Random::Value(), b);

    // Seeding by level number must not make the first draws of consecutive levels march in step.
    std::map<int, int> firstDraws;
    for (int seed = 0; seed < 100; ++seed) {
        Random::InitState(seed);
        ++firstDraws[Random::Range(0, 10)];
    }
    for (const auto& [value, count] : firstDraws) {
        EXPECT_LT(count, 25) << "first draw " << value;
    }
    EXPECT_EQ(firstDraws.size(), 10u);
}

TEST(RandomTests, IntegerRangeExcludesTheMaximumAndIsEven) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(7, 8), 7);

    std::array<int, 6> counts{};
    for (int i = 0; i < 6000; ++i) {
        const int value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        ++counts[static_cast<std::size_t>(value + 3)];
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, 1000, 150);
    }

    // The widest span must neither overflow nor stay in one half.
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(value, std::numeric_limits<int>::max());
        (value < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTests, FloatRangeAndValueStayWithinTheirInclusiveBounds) {
    Random::InitState(2);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;

        const float ranged = Random::Range(-1.5f, 4.0f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 4.0f);
        const float reversed = Random::Range(4.0f, -1.5f);
        ASSERT_GE(reversed, -1.5f);
        ASSERT_LE(reversed, 4.0f);
        const float tiny = Random::Range(0.1f, std::nextafter(0.1f, 1.0f));
        ASSERT_TRUE(tiny == 0.1f || tiny == std::nextafter(0.1f, 1.0f));
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.01);
}

TEST(RandomTests, RotationsAreUnitAndUniform) {
    Random::InitState(3);
    constexpr int Count = 20000;
    std::array<double, 4> mean{};
    std::array<double, 4> meanSquare{};
    std::array<double, 4> meanFourth{};
    for (int i = 0; i < Count; ++i) {
        const glm::quat q = Random::Rotation();
        const std::array<double, 4> c = {q.x, q.y, q.z, q.w};
        ASSERT_NEAR(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3], 1.0, 1e-6);
        for (std::size_t k = 0; k < 4; ++k) {
            mean[k] += c[k] / Count;
            meanSquare[k] += c[k] * c[k] / Count;
            meanFourth[k] += c[k] * c[k] * c[k] * c[k] / Count;
        }
    }
    // On the uniform 3-sphere each component has mean 0, E[x^2] = 1/4 and E[x^4] = 1/8; a
    // direction biased toward the axes or the corners of a cube moves the fourth moment.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(mean[k], 0.0, 0.02) << k;
        EXPECT_NEAR(meanSquare[k], 0.25, 0.01) << k;
        EXPECT_NEAR(meanFourth[k], 0.125, 0.006) << k;
    }
}

} // namespace
} // namespace Engine
