/*
 * Turns the remote-configuration service's fetch answer into typed values, and writes and reads
 * the JSON text of the local cache. Both parsers work alike: they check the shape field by field
 * and return either a filled struct or a short text saying what was wrong. TextsOf is their shared
 * gate for maps of values, so a map from the network and one from the cache meet the same limits.
 * ToJson and ParseCache are a pair: a field renamed in one must be renamed in the other.
 */
#include "engine/services/RemoteConfigProtocol.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine::RemoteConfigProtocol {

namespace {

using Json = nlohmann::json;

// Read in both directions: by state in FetchStateName and by name in ParseFetchAnswer.
// FetchStateName dereferences its match unchecked, so a new FetchState needs a row here and a
// larger array size.
constexpr std::array<std::pair<FetchState, std::string_view>, 4> StateNames{{
    {FetchState::Update, "UPDATE"},
    {FetchState::NoChange, "NO_CHANGE"},
    {FetchState::NoTemplate, "NO_TEMPLATE"},
    {FetchState::EmptyConfig, "EMPTY_CONFIG"},
}};

// A map of texts, or nothing when `value` is anything else.
std::optional<Values> TextsOf(const Json& value) {
    if (!value.is_object() || value.size() > MaxEntries) {
        return std::nullopt;
    }
    Values texts;
    for (const auto& [key, text] : value.items()) {
        // One value that is not a text rejects the whole map, so a caller never gets part of one:
        // {"a": "1", "b": 2} yields nothing.
        if (!text.is_string()) {
            return std::nullopt;
        }
        texts.emplace(key, text.get<std::string>());
    }
    return texts;
}

} // namespace

std::string_view FetchStateName(FetchState state) {
    const auto found = std::find_if(StateNames.begin(), StateNames.end(),
                                    [state](const auto& entry) { return entry.first == state; });
    return found->second;
}

tl::expected<FetchAnswer, std::string> ParseFetchAnswer(std::string_view body) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next check covers it too.
    const Json answer = Json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        return tl::unexpected(std::string("the answer is not a JSON object"));
    }
    const auto state = answer.find("state");
    if (state == answer.end() || !state->is_string()) {
        return tl::unexpected(std::string("the answer has no state"));
    }
    const auto known = std::find_if(StateNames.begin(), StateNames.end(), [&state](const auto& entry) {
        return entry.second == state->get_ref<const std::string&>();
    });
    if (known == StateNames.end()) {
        // Kept short and printable: the text comes from the server.
        std::string name = state->get<std::string>().substr(0, 40);
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
        return tl::unexpected("the answer's state '" + name + "' is none this client knows");
    }
    FetchAnswer fetched;
    fetched.state = known->first;
    const auto entries = answer.find("entries");
    // Missing entries are accepted for every state and leave an empty map, so a caller must look
    // at the state to tell NoChange from a config without values.
    if (entries != answer.end()) {
        auto texts = TextsOf(*entries);
        if (!texts) {
            return tl::unexpected("the answer's entries are not a map of at most " +
                                  std::to_string(MaxEntries) + " texts");
        }
        fetched.entries = std::move(*texts);
    }
    const auto version = answer.find("templateVersion");
    if (version != answer.end()) {
        // A whole number is kept as its digits, so 12 and "12" give the same version; a fraction,
        // null or a boolean is refused.
        if (version->is_string()) {
            fetched.templateVersion = version->get<std::string>().substr(0, 40);
        } else if (version->is_number_integer()) {
            fetched.templateVersion = version->dump();
        } else {
            return tl::unexpected(std::string("the answer's templateVersion is neither a text nor a number"));
        }
    }
    return fetched;
}

std::string ToJson(const Cache& cache) {
    Json document = {{"projectId", cache.projectId}, {"appId", cache.appId}, {"active", cache.active}};
    // The group is left out when there are no fetched values, which ParseCache reads back the same
    // way; a fetched but empty map is still written.
    if (cache.fetched) {
        document["fetched"] = {{"entries", *cache.fetched},
                               {"fetchedAt", cache.fetchedAt.Ticks()},
                               {"templateVersion", cache.templateVersion},
                               {"etag", cache.etag}};
    }
    return document.dump(2);
}

tl::expected<Cache, std::string> ParseCache(std::string_view text) {
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return tl::unexpected(std::string("the file does not hold a JSON object"));
    }
    const auto textOf = [](const Json& object, const char* key) -> std::optional<std::string> {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                           : std::nullopt;
    };
    Cache cache;
    auto projectId = textOf(document, "projectId");
    auto appId = textOf(document, "appId");
    const auto active = document.find("active");
    auto activeValues = active != document.end() ? TextsOf(*active) : std::nullopt;
    if (!projectId || !appId || !activeValues) {
        return tl::unexpected(std::string("the file lacks the project, the app or the active values"));
    }
    cache.projectId = std::move(*projectId);
    cache.appId = std::move(*appId);
    cache.active = std::move(*activeValues);
    const auto fetched = document.find("fetched");
    // Absent is valid, but a "fetched" that is there must be whole: even null fails the checks
    // below.
    if (fetched == document.end()) {
        return cache;
    }
    const auto entries = fetched->is_object() ? fetched->find("entries") : fetched->end();
    auto values = fetched->is_object() && entries != fetched->end() ? TextsOf(*entries) : std::nullopt;
    const auto at = fetched->is_object() ? fetched->find("fetchedAt") : fetched->end();
    auto version = fetched->is_object() ? textOf(*fetched, "templateVersion") : std::nullopt;
    auto etag = fetched->is_object() ? textOf(*fetched, "etag") : std::nullopt;
    // An integer past the signed range, such as 18446744073709551615, converts to -1 and fails the
    // sign test. Empty texts pass for the version and the ETag, since only presence and type are
    // checked.
    if (!values || at == fetched->end() || !at->is_number_integer() || at->get<std::int64_t>() < 0 ||
        at->get<std::int64_t>() > DateTime::MaxTicks || !version || !etag) {
        return tl::unexpected(std::string("the file's fetched values are incomplete"));
    }
    cache.fetched = std::move(*values);
    cache.fetchedAt = DateTime(at->get<std::int64_t>());
    cache.templateVersion = std::move(*version);
    cache.etag = std::move(*etag);
    return cache;
}

} // namespace Engine::RemoteConfigProtocol
