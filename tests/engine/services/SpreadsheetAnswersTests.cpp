/*
 * Checks how the answer of a token service is parsed: which tokens are accepted and what lifetime
 * they get. Each case gives a body and the expected lifetime, where zero stands for a refusal with
 * a reason.
 */
#include "engine/services/SpreadsheetAnswers.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::SpreadsheetAnswers;

constexpr std::int64_t Default = 3600;

struct TokenAnswer {
    const char* body;
    // 0: refused.
    std::int64_t lifetime;
};

class SpreadsheetTokenAnswer : public testing::TestWithParam<TokenAnswer> {};

TEST_P(SpreadsheetTokenAnswer, KeepsATokenSafeToSendWithABoundedLifetime) {
    const auto token = ParseAccessToken(GetParam().body, Default);
    if (GetParam().lifetime == 0) {
        ASSERT_FALSE(token);
        EXPECT_FALSE(token.error().empty());
        return;
    }
    ASSERT_TRUE(token) << token.error();
    EXPECT_EQ(token->token, "ya29.t");
    EXPECT_EQ(token->lifetimeSeconds, GetParam().lifetime);
}

// Missing, zero, negative and fractional lifetimes fall back to the default of 3600. The largest
// one, 2^64 - 1, does not fit a signed 64-bit integer and is capped at the maximum. Tokens with a
// space or line break are refused, since a line break could add a header to a request.
INSTANTIATE_TEST_SUITE_P(
    Answers, SpreadsheetTokenAnswer,
    testing::Values(TokenAnswer{R"({"access_token":"ya29.t","expires_in":3599})", 3599},
                    TokenAnswer{R"({"access_token":"ya29.t"})", Default},
                    TokenAnswer{R"({"access_token":"ya29.t","expires_in":0})", Default},
                    TokenAnswer{R"({"access_token":"ya29.t","expires_in":-9223372036854775808})", Default},
                    TokenAnswer{R"({"access_token":"ya29.t","expires_in":12.5})", Default},
                    TokenAnswer{R"({"access_token":"ya29.t","expires_in":18446744073709551615})",
                                MaxTokenLifetimeSeconds},
                    TokenAnswer{R"({"access_token":"ya29.t\r\nX-Injected: 1"})", 0},
                    TokenAnswer{R"({"access_token":"ya29 t"})", 0}, TokenAnswer{R"({"access_token":""})", 0},
                    TokenAnswer{R"({"access_token":7})", 0}, TokenAnswer{R"(["ya29.t"])", 0}));

} // namespace
