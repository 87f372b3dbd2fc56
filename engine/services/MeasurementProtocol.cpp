/*
 * Checks analytics events and user properties against the service's limits, packs events into JSON
 * request bodies and reads the service's validation answer. CheckEvent and CheckUserProperty
 * either give a refusal or an accepted copy, with each alteration described in its list of
 * changes. NextRequest takes events from the front of a span and reports how many it used, so a
 * caller can go on from there. It checks no names or texts itself and relies on events having
 * passed CheckEvent. Nothing is kept between calls.
 */
#include "engine/services/MeasurementProtocol.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Counted in bytes. The dots OneLine adds come on top, so a cut line holds at most 303.
constexpr std::size_t MaxMessageLength = 300;

// Names the service keeps for itself.
constexpr std::array ReservedEventNames = {"ad_activeview",
                                           "ad_click",
                                           "ad_exposure",
                                           "ad_impression",
                                           "ad_query",
                                           "ad_reward",
                                           "adunit_exposure",
                                           "app_background",
                                           "app_clear_data",
                                           "app_exception",
                                           "app_install",
                                           "app_remove",
                                           "app_store_refund",
                                           "app_update",
                                           "app_upgrade",
                                           "dynamic_link_app_open",
                                           "dynamic_link_app_update",
                                           "dynamic_link_first_open",
                                           "error",
                                           "first_open",
                                           "first_visit",
                                           "in_app_purchase",
                                           "notification_dismiss",
                                           "notification_foreground",
                                           "notification_open",
                                           "notification_receive",
                                           "notification_send",
                                           "os_update",
                                           "session_start",
                                           "user_engagement"};
constexpr std::array ReservedUserPropertyNames = {
    "first_open_time", "first_visit_time", "last_deep_link_referrer", "user_id", "first_open_after_install"};
constexpr std::array ReservedPrefixes = {"firebase_", "ga_", "google_"};

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

// Why the service would reject `name` (of what `kind` names), or empty when it takes it: a letter first,
// then letters, digits and '_', at most `maxLength` characters, no reserved prefix or name.
template <std::size_t N>
std::string NameProblem(std::string_view name, std::size_t maxLength,
                        const std::array<const char*, N>& reserved) {
    // The ranges are spelled out because the C library's letter test depends on the locale and is
    // undefined for negative char values.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isNameCharacter = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; };
    // This test must come first, as front() on an empty text is undefined.
    if (name.empty()) {
        return "it is empty";
    }
    if (!isLetter(name.front()) || !std::all_of(name.begin(), name.end(), isNameCharacter)) {
        return "it must start with a letter and hold only letters, digits and '_'";
    }
    // Only ASCII is left after the test above, so the size in bytes is also the number of
    // characters.
    if (name.size() > maxLength) {
        return "it is longer than " + std::to_string(maxLength) + " characters";
    }
    // Case counts in this comparison: "ga_level" is refused, while "GA_level" and "gallery" pass.
    for (const char* prefix : ReservedPrefixes) {
        if (name.starts_with(prefix)) {
            return std::string("the prefix '") + prefix + "' is reserved";
        }
    }
    // Each entry is compared with the name by content, not by pointer, and must match it whole.
    if (std::find(reserved.begin(), reserved.end(), name) != reserved.end()) {
        return "the name is reserved";
    }
    return {};
}

// For parameters, which have no reserved names here. The reserved prefixes still apply to them.
const std::array<const char*, 0> NoReservedNames{};

// The byte length of the first `characters` characters of a valid UTF-8 text.
std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
    // Each round steps over one lead byte and the continuation bytes (10xxxxxx) after it. In
    // "aéb", stored as 61 C3 A9 62, the first two characters take 3 bytes. A text with fewer
    // characters than asked for gives its full size.
    std::size_t at = 0;
    for (std::size_t counted = 0; counted < characters && at < text.size(); ++counted) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

// A text cut to `maxCharacters`, with the change named; the text unchanged when it fits.
std::string CutText(std::string_view text, std::size_t characters, std::size_t maxCharacters,
                    std::string_view what, std::vector<std::string>& changes) {
    // The count must come from CharacterCount on the same text, which also proves the text valid
    // UTF-8, as PrefixBytes needs.
    if (characters <= maxCharacters) {
        return std::string(text);
    }
    changes.push_back(std::string(what) + " cut to " + std::to_string(maxCharacters) + " characters (was " +
                      std::to_string(characters) + ")");
    return std::string(text.substr(0, PrefixBytes(text, maxCharacters)));
}

// The parameter as it may be sent, or the reason it is left out.
tl::expected<AnalyticsParameter, std::string> CheckedParameter(const AnalyticsParameter& parameter,
                                                               std::vector<std::string>& changes) {
    const std::string what = "parameter " + Quoted(parameter.name);
    const std::string nameProblem =
        NameProblem(parameter.name, MeasurementProtocol::MaxParameterNameLength, NoReservedNames);
    if (!nameProblem.empty()) {
        return tl::unexpected(what + " left out: " + nameProblem);
    }
    // JSON has no form for infinity or NaN, and the library would write null in their place.
    if (const auto* number = std::get_if<double>(&parameter.value); number && !std::isfinite(*number)) {
        return tl::unexpected(what + " left out: its value is not a finite number");
    }
    // A value that is not text has no length to limit and goes out unchanged.
    const auto* text = std::get_if<std::string>(&parameter.value);
    if (text == nullptr) {
        return parameter;
    }
    const auto characters = MeasurementProtocol::CharacterCount(*text);
    if (!characters) {
        return tl::unexpected(what + " left out: its value is not valid UTF-8 text");
    }
    return AnalyticsParameter{
        parameter.name,
        CutText(*text, *characters, MeasurementProtocol::MaxParameterValueLength, what, changes)};
}

Json ValueJson(const AnalyticsParameter& parameter) {
    // The visit hands over the value in its own type, so a number stays a JSON number and is not
    // turned into text.
    return std::visit([](const auto& value) { return Json(value); }, parameter.value);
}

Json EventJson(const AnalyticsEvent& event) {
    // Starting from an object makes an event without parameters send {} and not null. Parameters
    // are stored by name, so a repeated name would overwrite the earlier value; CheckEvent has
    // already merged those.
    Json params = Json::object();
    for (const AnalyticsParameter& parameter : event.parameters) {
        params[parameter.name] = ValueJson(parameter);
    }
    return Json{{"name", event.name}, {"params", std::move(params)}, {"timestamp_micros", event.timeMicros}};
}

// Compact output without line breaks. NextRequest adds up the sizes of pieces dumped one by one,
// which holds only while a piece has the same text alone as inside the whole body.
std::string Dump(const Json& json) {
    // Every text was checked to be UTF-8; replacing is only a guard against a throw on a worker thread.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One printable line, cut to a length a log line can carry.
std::string OneLine(std::string text) {
    // Line breaks and tabs become spaces, so text from an answer cannot spread over several log
    // lines.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; },
        ' ');
    if (text.size() > MaxMessageLength) {
        // Cut at a character's start, never inside one.
        std::size_t cut = MaxMessageLength;
        // The byte at the cut is the first one dropped. If a two-byte character lies at 299 and
        // 300, byte 300 is a continuation byte, so the cut moves back to 299 and the whole
        // character goes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
        text += "...";
    }
    return text;
}

} // namespace

// Decodes the text point by point, since counting lead bytes alone would accept broken sequences.
// "é€" is five bytes, C3 A9 E2 82 AC, and counts as 2. An empty text gives 0, which differs from
// the empty optional for invalid text.
std::optional<std::size_t> MeasurementProtocol::CharacterCount(std::string_view text) {
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        // The high bits of the lead byte give the sequence length, and its remaining bits start
        // the code point.
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a
            // character.
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is invalid, and the test keeps the loop below
        // from reading past it.
        if (at + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 =
            // 0xE9, which is 'é'.
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond the last plane are not UTF-8.
        static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Smallest is indexed by the sequence length. C0 AF decodes to 0x2F, below the 0x80 that
        // two bytes must reach, and ED A0 80 decodes to 0xD800, a surrogate.
        if (point < Smallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
            return std::nullopt;
        }
        at += length;
        ++characters;
    }
    return characters;
}

MeasurementProtocol::Checked<AnalyticsEvent> MeasurementProtocol::CheckEvent(const AnalyticsEvent& event) {
    Checked<AnalyticsEvent> result;
    // A bad event name refuses the whole event, while a bad parameter below costs only that
    // parameter.
    const std::string nameProblem = NameProblem(event.name, MaxEventNameLength, ReservedEventNames);
    if (!nameProblem.empty()) {
        result.refusal = "the event name " + Quoted(event.name) + " is refused: " + nameProblem;
        return result;
    }
    // User properties are copied as they are; CheckUserProperty is the check for them.
    AnalyticsEvent sent{event.timeMicros, event.name, {}, event.userProperties};
    std::vector<std::string> beyondLimit;
    for (const AnalyticsParameter& parameter : event.parameters) {
        auto checked = CheckedParameter(parameter, result.changes);
        // A parameter left out takes no place in the limit. If it repeats an earlier name, the
        // earlier value stays.
        if (!checked) {
            result.changes.push_back(checked.error());
            continue;
        }
        const auto same = std::find_if(sent.parameters.begin(), sent.parameters.end(),
                                       [&](const AnalyticsParameter& p) { return p.name == parameter.name; });
        // Repeats are looked for before the limit is tested, so a known name can still get its
        // last value when the list is full. It keeps its first position: a=1, b=2, a=3 is sent as
        // a=3, b=2.
        if (same != sent.parameters.end()) {
            result.changes.push_back("parameter " + Quoted(parameter.name) +
                                     " given twice: the last value is sent");
            *same = std::move(*checked);
        } else if (sent.parameters.size() == MaxParametersPerEvent) {
            beyondLimit.push_back(parameter.name);
        } else {
            sent.parameters.push_back(std::move(*checked));
        }
    }
    // The surplus names share one change, cut to log length, so an event with very many parameters
    // does not flood the list.
    if (!beyondLimit.empty()) {
        std::string change = std::to_string(beyondLimit.size()) + " parameters beyond the first " +
                             std::to_string(MaxParametersPerEvent) + " left out:";
        for (const std::string& name : beyondLimit) {
            change += ' ';
            change += name;
        }
        result.changes.push_back(OneLine(std::move(change)));
    }
    result.accepted = std::move(sent);
    return result;
}

MeasurementProtocol::Checked<std::pair<std::string, std::string>>
MeasurementProtocol::CheckUserProperty(std::string_view name, std::string_view value) {
    Checked<std::pair<std::string, std::string>> result;
    const std::string what = "user property " + Quoted(name);
    const std::string nameProblem = NameProblem(name, MaxUserPropertyNameLength, ReservedUserPropertyNames);
    if (!nameProblem.empty()) {
        result.refusal = what + " is refused: " + nameProblem;
        return result;
    }
    // An empty value counts as zero characters and is accepted.
    const auto characters = CharacterCount(value);
    if (!characters) {
        result.refusal = what + " is refused: its value is not valid UTF-8 text";
        return result;
    }
    result.accepted.emplace(std::string(name),
                            CutText(value, *characters, MaxUserPropertyValueLength, what, result.changes));
    return result;
}

MeasurementProtocol::Request MeasurementProtocol::NextRequest(std::span<const AnalyticsEvent> events,
                                                              const Identity& identity) {
    // The caller must pass at least one event, because the first one decides the user properties
    // of the request.
    assert(!events.empty());
    // The body has one set of user properties for all its events, so the loop below stops at the
    // first event whose set differs and leaves it for the next request.
    const auto& userProperties = events.front().userProperties;
    Json body = Json::object();
    body[identity.stream == Stream::Web ? "client_id" : "app_instance_id"] = identity.id;
    if (!userProperties.empty()) {
        Json properties = Json::object();
        for (const auto& [name, value] : userProperties) {
            properties[name] = Json{{"value", value}};
        }
        body["user_properties"] = std::move(properties);
    }
    body["events"] = Json::array();
    // The empty list's "[]" is in the size already; each further event adds itself and a comma.
    std::size_t size = Dump(body).size();
    // The reference points into body, so body must get no further key while the list is being
    // filled: an ordered object may move its values when it grows.
    Json& list = body["events"];
    for (const AnalyticsEvent& event : events) {
        if (list.size() == MaxEventsPerRequest || event.userProperties != userProperties) {
            break;
        }
        Json item = EventJson(event);
        // The running size matches the final dump without dumping the body again. From 100 bytes,
        // events of 50 and 60 bytes give 150 and then 211, with one byte for the comma.
        const std::size_t added = Dump(item).size() + (list.empty() ? 0 : 1);
        // The first event is taken whatever its size, so an oversized one cannot leave the request
        // empty. A further event must keep the body strictly below the limit.
        if (!list.empty() && size + added >= MaxBodyBytes) {
            break;
        }
        size += added;
        list.push_back(std::move(item));
    }
    // The events used are the first count of the span, in their order, as the loop stops at the
    // first one that does not fit and skips none.
    const std::size_t count = list.size();
    return Request{Dump(body), count};
}

tl::expected<std::vector<MeasurementProtocol::ValidationMessage>, std::string>
MeasurementProtocol::ParseValidationAnswer(std::string_view body) {
    // Parsing without exceptions marks bad text as discarded, which is told apart from valid JSON
    // of the wrong shape.
    const nlohmann::json answer = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (answer.is_discarded()) {
        return tl::unexpected(std::string("the validation answer is not JSON"));
    }
    if (!answer.is_object()) {
        return tl::unexpected(std::string("the validation answer is not a JSON object"));
    }
    std::vector<ValidationMessage> messages;
    const auto list = answer.find("validationMessages");
    // An answer without the list is a success with no messages, not an error.
    if (list == answer.end()) {
        return messages;
    }
    if (!list->is_array()) {
        return tl::unexpected(std::string("the validation answer's validationMessages is not a list"));
    }
    for (const auto& item : *list) {
        // Three outcomes: a missing field gives an empty text, a field of another type gives
        // nothing and fails the answer, and a text is made into one line.
        const auto text = [&item](const char* key) -> std::optional<std::string> {
            const auto found = item.find(key);
            if (found == item.end()) {
                return std::string();
            }
            if (!found->is_string()) {
                return std::nullopt;
            }
            return OneLine(found->get<std::string>());
        };
        // The object test is needed because find on any other JSON value reports the key as
        // absent, so a bare number would pass as a message of three empty texts.
        const auto fieldPath = item.is_object() ? text("fieldPath") : std::nullopt;
        const auto description = item.is_object() ? text("description") : std::nullopt;
        const auto code = item.is_object() ? text("validationCode") : std::nullopt;
        // One malformed entry fails the whole answer, and the messages already read are dropped.
        // The number in the error counts from 1: after two good entries it names message 3.
        if (!fieldPath || !description || !code) {
            return tl::unexpected("the validation answer's message " + std::to_string(messages.size() + 1) +
                                  " is not an object of texts");
        }
        messages.push_back({*fieldPath, *description, *code});
    }
    return messages;
}

} // namespace Engine
