/*
 * Checks the rules applied between a game event and the JSON body sent for it. Events and user
 * properties first pass a check that accepts them, changes them with a stated reason or refuses
 * them. Events are then packed into requests, limited by count, body size and a shared set of user
 * properties. Validation answers from the service are read back into messages. The calls work on
 * values given by the tests, so no network or file is needed.
 */
#include "engine/services/MeasurementProtocol.h"

#include <cmath>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using Engine::AnalyticsEvent;
using Engine::AnalyticsParameter;
using Engine::MeasurementProtocol;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// Counts whole pieces, not bytes: a two-byte character repeated 150 times is 150 characters in 300
// bytes.
std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Names run from p0 to p(count - 1), so the 25th is p24. They all differ, which keeps the rule on
// repeated names out of the way.
std::vector<AnalyticsParameter> Numbered(std::size_t count) {
    std::vector<AnalyticsParameter> parameters;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        parameters.push_back({name, std::string("v")});
    }
    return parameters;
}

// The sent parameters as one JSON object, for comparing.
Json Sent(const AnalyticsEvent& event) {
    // Starts as an empty object, not null, so an event left without parameters equals the
    // Json::object() its case expects.
    Json sent = Json::object();
    for (const auto& parameter : event.parameters) {
        // The visit keeps the type each value was stored with, so a number is compared as a number
        // and not as text.
        sent[parameter.name] = std::visit([](const auto& value) { return Json(value); }, parameter.value);
    }
    return sent;
}

TEST(MeasurementProtocol, EventsAreRefusedOrChangedOnlyWithANamedReason) {
    struct Case {
        std::string label;
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        // Null when the event is refused.
        Json sent;
        // Parts of the messages, in the order they are given. For an accepted event an empty list
        // means that no change may be reported.
        std::vector<std::string> reasons;
    };
    // One character over the limit of 40 for an event name.
    const std::string longName = Repeated("a", 41);
    // A bad event name refuses the whole event, while a bad parameter is left out and the event
    // still goes, if need be with an empty object. The bytes C3 A9 are one character, so the long
    // text shrinks from 300 to 200 bytes and shows that the limit counts characters. C3 28 is not
    // valid because 28 cannot continue a character begun by C3.
    const std::vector<Case> cases = {
        {"a game event",
         "Korvane_FINISH",
         {{"Korvane_level_id", std::string("7")}, {"Korvane_time", 41.5}, {"count", std::int64_t{3}}},
         {{"Korvane_level_id", "7"}, {"Korvane_time", 41.5}, {"count", 3}},
         {}},
        {"reserved name", "session_start", {}, nullptr, {"'session_start' is refused: the name is reserved"}},
        {"reserved prefix", "firebase_open", {}, nullptr, {"the prefix 'firebase_' is reserved"}},
        {"leading underscore", "_private", {}, nullptr, {"must start with a letter"}},
        {"a space", "Korvane START", {}, nullptr, {"only letters, digits and '_'"}},
        {"41 characters", longName, {}, nullptr, {"longer than 40 characters"}},
        {"a long text is cut by characters",
         "e",
         {{"text", Repeated("\xC3\xA9", 150)}},
         {{"text", Repeated("\xC3\xA9", 100)}},
         {"parameter 'text' cut to 100 characters (was 150)"}},
        {"a reserved parameter prefix",
         "e",
         {{"ga_source", std::string("x")}, {"kept", std::string("y")}},
         {{"kept", "y"}},
         {"parameter 'ga_source' left out: the prefix 'ga_' is reserved"}},
        {"not a number",
         "e",
         {{"time", std::nan("")}},
         Json::object(),
         {"'time' left out: its value is not a finite number"}},
        {"not UTF-8", "e", {{"text", std::string("\xC3\x28")}}, Json::object(), {"not valid UTF-8"}},
        {"given twice",
         "e",
         {{"a", std::string("first")}, {"a", std::string("second")}},
         {{"a", "second"}},
         {"parameter 'a' given twice: the last value is sent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The time 5 and the single user property are there to be found unchanged in the accepted
        // event.
        const auto checked =
            MeasurementProtocol::CheckEvent(AnalyticsEvent{5, c.name, c.parameters, {{"u", "v"}}});
        // A refusal is one text and changes are a list; wrapping the refusal in a vector lets one
        // loop compare both.
        const std::vector<std::string>& said =
            c.sent.is_null() ? std::vector{checked.refusal} : checked.changes;
        ASSERT_EQ(checked.accepted.has_value(), !c.sent.is_null());
        // A refused event must give one text, an accepted one as many as its case lists. This has
        // to stop the test on a mismatch, because the loop below indexes said by the positions in
        // reasons.
        ASSERT_EQ(said.size(), std::max<std::size_t>(c.reasons.size(), c.sent.is_null() ? 1 : 0));
        for (std::size_t i = 0; i < c.reasons.size(); ++i) {
            EXPECT_THAT(said[i], HasSubstr(c.reasons[i]));
        }
        if (checked.accepted) {
            EXPECT_EQ(Sent(*checked.accepted), c.sent);
            EXPECT_EQ(checked.accepted->timeMicros, 5);
            EXPECT_EQ(checked.accepted->userProperties.size(), 1U);
        }
    }
}

TEST(MeasurementProtocol, ParametersBeyondTheTwentyFifthAreLeftOutByName) {
    // Of p0 to p26 the first 25 stay, ending with p24; p25 and p26 are named together in a single
    // message.
    const auto checked = MeasurementProtocol::CheckEvent(AnalyticsEvent{0, "e", Numbered(27), {}});
    ASSERT_TRUE(checked.accepted);
    EXPECT_EQ(checked.accepted->parameters.size(), 25U);
    EXPECT_EQ(checked.accepted->parameters.back().name, "p24");
    EXPECT_THAT(checked.changes,
                ::testing::ElementsAre("2 parameters beyond the first 25 left out: p25 p26"));
}

TEST(MeasurementProtocol, UserPropertiesWithinTheirLimits) {
    struct Case {
        std::string name;
        std::string value;
        std::optional<std::string> sent;
        std::string reason;
    };
    // The limits are tighter than for events: 24 characters for a name and 36 for a value. A name
    // that is too long refuses the property, while a value that is too long is cut. The byte FF
    // occurs in no valid UTF-8 text.
    const std::vector<Case> cases = {
        {"Korvane_ComplexityBranch", "BranchB", "BranchB", ""},
        {"user_id", "x", std::nullopt, "the name is reserved"},
        {"google_branch", "x", std::nullopt, "the prefix 'google_' is reserved"},
        {Repeated("b", 25), "x", std::nullopt, "longer than 24 characters"},
        {"branch", Repeated("z", 40), Repeated("z", 36), "cut to 36 characters (was 40)"},
        {"branch", "\xFF", std::nullopt, "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "=" + c.value);
        const auto checked = MeasurementProtocol::CheckUserProperty(c.name, c.value);
        ASSERT_EQ(checked.accepted.has_value(), c.sent.has_value());
        if (c.sent) {
            EXPECT_EQ(checked.accepted->second, *c.sent);
        }
        // front() may be called only on a list that is not empty, so an unchanged property is
        // given an empty text here.
        const std::string said =
            c.sent ? (checked.changes.empty() ? "" : checked.changes.front()) : checked.refusal;
        EXPECT_THAT(said, HasSubstr(c.reason));
    }
}

TEST(MeasurementProtocol, ARequestTakesAtMostTwentyFiveEventsOfOneUserPropertySetUnder130kB) {
    std::vector<AnalyticsEvent> events;
    // Times run from 1000 to 1029 and level ids from 0 to 29, so an event's place in the body can
    // be told from its content: index 3 must carry 1003 and "3".
    for (int i = 0; i < 30; ++i) {
        events.push_back({1000 + i, "Korvane_START", {{"Korvane_level_id", std::to_string(i)}}, {}});
    }
    const MeasurementProtocol::Identity web{MeasurementProtocol::Stream::Web, "123.456"};
    // Takes events from the front of the list and returns the body with the number it holds. Here
    // 25 of the 30 go and five remain for a later request.
    const auto first = MeasurementProtocol::NextRequest(events, web);
    EXPECT_EQ(first.eventCount, 25U);
    const Json body = Json::parse(first.body);
    EXPECT_EQ(body["client_id"], "123.456");
    // A web stream is identified by client_id and an app stream by app_instance_id, never both. An
    // empty set of user properties leaves its key out.
    EXPECT_FALSE(body.contains("app_instance_id"));
    EXPECT_FALSE(body.contains("user_properties"));
    EXPECT_EQ(body["events"][3], (Json{{"name", "Korvane_START"},
                                       {"params", {{"Korvane_level_id", "3"}}},
                                       {"timestamp_micros", 1003}}));

    // The request's user properties are those of its first event; an event with others starts the next.
    for (std::size_t i = 2; i < events.size(); ++i) {
        // Events 0 and 1 keep their empty set, so the next request must end after two events
        // although 25 would be allowed.
        events[i].userProperties = {{"Korvane_ComplexityBranch", "BranchB"}};
    }
    EXPECT_EQ(MeasurementProtocol::NextRequest(events, web).eventCount, 2U);
    // Skips the two events already taken, as a sender does with eventCount, so the request now
    // begins with an event that has the property.
    const auto app = MeasurementProtocol::NextRequest(std::span(events).subspan(2),
                                                      {MeasurementProtocol::Stream::App, "f0e1"});
    const Json appBody = Json::parse(app.body);
    EXPECT_EQ(appBody["app_instance_id"], "f0e1");
    EXPECT_FALSE(appBody.contains("client_id"));
    EXPECT_EQ(appBody["user_properties"], (Json{{"Korvane_ComplexityBranch", {{"value", "BranchB"}}}}));

    // Twenty-five events of 25 texts of 100 three-byte characters would be far larger than a request may be.
    std::vector<AnalyticsParameter> large;
    // Each event holds 25 x 100 x 3 = 7,500 bytes of text, about 8 kB with names and punctuation.
    // All 25 would need some 200 kB; around 16 fit into 130 kB.
    for (int p = 0; p < 25; ++p) {
        large.push_back({"parameter_" + std::to_string(p), Repeated("\xE2\x82\xAC", 100)});
    }
    const std::vector<AnalyticsEvent> heavy(25, AnalyticsEvent{1, "heavy", large, {}});
    const auto cut = MeasurementProtocol::NextRequest(heavy, web);
    EXPECT_LT(cut.body.size(), MeasurementProtocol::MaxBodyBytes);
    EXPECT_GT(cut.eventCount, 10U);
    EXPECT_LT(cut.eventCount, 25U);
    // The count must match the body exactly: a sender that drops eventCount events would otherwise
    // lose some or send them twice.
    EXPECT_EQ(Json::parse(cut.body)["events"].size(), cut.eventCount);
}

TEST(MeasurementProtocol, ValidationAnswersOfTheDocumentedShapeOnly) {
    struct Case {
        std::string body;
        std::size_t messages;
        std::string error;
    };
    // A missing list and an empty one both mean no messages, and a message may lack all its
    // fields. One entry of the wrong type fails the whole answer, and the error counts messages
    // from 1.
    const std::vector<Case> cases = {
        {"{}", 0, ""},
        {R"({"validationMessages": []})", 0, ""},
        {R"({"validationMessages": [{"fieldPath": "events", "description": "Event at index: [0] has invalid name.",
             "validationCode": "NAME_INVALID"}, {}]})",
         2, ""},
        {"<html>busy</html>", 0, "the validation answer is not JSON"},
        {"[]", 0, "the validation answer is not a JSON object"},
        {R"({"validationMessages": 5})", 0, "validationMessages is not a list"},
        {R"({"validationMessages": [5]})", 0, "message 1 is not an object of texts"},
        {R"({"validationMessages": [{}, {"description": 7}]})", 0, "message 2 is not an object of texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = MeasurementProtocol::ParseValidationAnswer(c.body);
        if (!c.error.empty()) {
            ASSERT_FALSE(answer);
            EXPECT_THAT(answer.error(), HasSubstr(c.error));
            continue;
        }
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(answer->size(), c.messages);
    }
    // Index 2 is the case with two messages, so reordering the table means changing this index
    // too.
    const auto first = MeasurementProtocol::ParseValidationAnswer(cases[2].body).value().front();
    EXPECT_EQ(first.fieldPath, "events");
    EXPECT_EQ(first.validationCode, "NAME_INVALID");

    // A server's text reaches the log as one line of bounded length.
    const Json noisy = {
        {"validationMessages", {{{"description", "line\nbreak\t" + Repeated("\xC3\xA9", 400)}}}}};
    // The description is 11 + 400 x 2 = 811 bytes long. The line break and the tab must each come
    // back as a space, and the length must fall to 303 bytes or less.
    const auto cleaned = MeasurementProtocol::ParseValidationAnswer(noisy.dump()).value().front().description;
    EXPECT_TRUE(cleaned.starts_with("line break "));
    EXPECT_LE(cleaned.size(), 303U);
    // CharacterCount gives no value for broken UTF-8. After the 11-byte start each character takes
    // two bytes, so a plain cut at byte 300 would split one.
    EXPECT_TRUE(MeasurementProtocol::CharacterCount(cleaned).has_value()) << "cut inside a character";
}

} // namespace
