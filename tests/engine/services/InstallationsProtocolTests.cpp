/*
 * Checks the functions that make and validate installation ids and read durations, using fixed
 * input bytes so that the results are exact.
 */
#include "engine/services/InstallationsProtocol.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using namespace Engine::InstallationsProtocol;

TEST(InstallationsProtocol, AFreshIdIs22UrlSafeCharactersStartingWithTheFixedBits) {
    std::array<std::uint8_t, 17> zeros{};
    std::array<std::uint8_t, 17> ones{};
    ones.fill(0xFF);
    // The first four bits become 0111. Zeros then start with 011100, which is 28 or 'c' in base64;
    // ones start with 011111, which is 31 or 'f'.
    EXPECT_EQ(MakeFid(zeros), "cAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(MakeFid(ones), "f_____________________");
    EXPECT_TRUE(IsValidFid(MakeFid(ones)));
    EXPECT_FALSE(IsValidFid("cAAAAAAAAAAAAAAAAAAAA/"));
    EXPECT_FALSE(IsValidFid("cAAAAAAAAAAAAAAAAAAAAAA"));
}

TEST(InstallationsProtocol, DurationsAreWholeSecondsOfTheJsonForm) {
    // A fraction is dropped, but ten fractional digits or a number beyond 64 bits give no value.
    const struct {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"604800s", 604800},
        {"3600.5s", 3600},
        {"0s", 0},
        {"-1s", -1},
        {"s", std::nullopt},
        {"1.s", std::nullopt},
        {"+5s", std::nullopt},
        {"1e3s", std::nullopt},
        {"60", std::nullopt},
        {"1.0000000001s", std::nullopt},
        {"99999999999999999999s", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDurationSeconds(c.text), c.seconds) << c.text;
    }
}

} // namespace
