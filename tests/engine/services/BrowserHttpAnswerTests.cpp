/*
 * Pins how ReadBrowserAnswer turns the outcome of a browser's HTTP call into either an answer or
 * an error with a message and a retryable flag. Every case builds a BrowserHttpResult by hand, so
 * no connection is made, and passes it on with the same endpoint and a size limit, where 0 means
 * no limit. The tests cover header lookup, the delay form of Retry-After, and the results that
 * count as failures.
 */
#include "engine/services/web/BrowserHttpAnswer.h"

#include <gtest/gtest.h>

namespace {

using Engine::BrowserHttpResult;
using Engine::HttpEndpoint;
using Engine::ReadBrowserAnswer;

HttpEndpoint Service() {
    return *HttpEndpoint::Parse("https://config.example:8443/base");
}

TEST(BrowserHttpAnswer, HeadersAreFoundByNameInAnyCaseAndTrimmed) {
    // The etag-version line stands before ETag, so a lookup that matched only the start of a name
    // would return 9 instead of "v7". The spaces around "v7" must go, while its quotes are part of
    // the value and stay.
    const std::string headers = "content-type: application/json\r\n"
                                "etag-version: 9\r\n"
                                "ETag:  \"v7\" \r\n"
                                "location: http://other.example:81/x?a=b\r\n"
                                "retry-after: 120\r\n";
    const BrowserHttpResult result{200, headers, "{}", false};
    const auto answer = ReadBrowserAnswer(result, Service(), 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{}");
    EXPECT_EQ(answer->etag, "\"v7\"");
    EXPECT_EQ(answer->location, "http://other.example:81/x?a=b");
    EXPECT_EQ(answer->retryAfter, std::chrono::seconds(120));
    EXPECT_EQ(Engine::BrowserHeaderValue(headers, "Content-Type"), "application/json");
    EXPECT_EQ(Engine::BrowserHeaderValue(headers, "Cache-Control"), "");
    EXPECT_EQ(Engine::BrowserHeaderValue("etag: last-line-without-end", "ETag"), "last-line-without-end");
}

TEST(BrowserHttpAnswer, RetryAfterCountsOnlyAsADelayInSeconds) {
    // A value of 0 must give a delay of zero seconds, which is distinct from nullopt, no usable
    // delay. Digits followed by anything else, as in 12s, void the whole value instead of yielding
    // 12.
    const struct {
        std::string value;
        std::optional<std::chrono::seconds> expected;
    } cases[] = {{"0", std::chrono::seconds(0)},
                 {"3600", std::chrono::seconds(3600)},
                 {"Wed, 21 Oct 2026 07:28:00 GMT", std::nullopt},
                 {"-5", std::nullopt},
                 {"12s", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.value);
        const BrowserHttpResult result{503, "Retry-After: " + item.value + "\r\n", "", false};
        const auto answer = ReadBrowserAnswer(result, Service(), 0);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->retryAfter, item.expected);
    }
}

TEST(BrowserHttpAnswer, WhatTheBrowserCouldNotDeliverFailsAsTheDesktopWould) {
    // The limit is inclusive: nine bytes against a limit of 8 fail here, while the eight-byte body
    // further down passes. Of these cases only status 0, where nothing came back, is marked as
    // worth a retry.
    const struct {
        const char* what;
        BrowserHttpResult result;
        std::size_t limit;
        bool retryable;
        const char* message;
    } cases[] = {
        {"no answer", {0, "", "", false}, 0, true, "no answer from config.example"},
        {"a followed redirect", {200, "", "{}", true}, 0, false, "redirects are not followed"},
        {"too large", {200, "", "123456789", false}, 8, false, "is larger than 8 bytes"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        const auto answer = ReadBrowserAnswer(item.result, Service(), item.limit);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().retryable, item.retryable);
        EXPECT_NE(answer.error().message.find(item.message), std::string::npos) << answer.error().message;
    }
    // At the limit, and without one, the answer is read.
    EXPECT_TRUE(ReadBrowserAnswer({200, "", "12345678", false}, Service(), 8));
    EXPECT_TRUE(ReadBrowserAnswer({200, "", std::string(100000, 'x'), false}, Service(), 0));
    // A refusal is an answer, for the client to judge.
    const auto refused = ReadBrowserAnswer({404, "", "{}", false}, Service(), 8);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
}

} // namespace
