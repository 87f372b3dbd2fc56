#pragma once

#include "engine/core/DateTime.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// The remote-configuration service's fetch answer, read as untrusted input, and the cache this client
// keeps in the data folder.
namespace RemoteConfigProtocol {

using Values = std::map<std::string, std::string, std::less<>>;

// What a fetch answer says about the values: new ones (Update), the ones of the last fetch (NoChange),
// none because the project has no template (NoTemplate) or because its template gives this app nothing
// (EmptyConfig).
enum class FetchState { Update, NoChange, NoTemplate, EmptyConfig };

[[nodiscard]] std::string_view FetchStateName(FetchState state);

struct FetchAnswer {
    FetchState state = FetchState::Update;
    Values entries;
    std::string templateVersion;
};

// {"state": "UPDATE", "entries": {"key": "text", ...}, "templateVersion": "12"}: a known state, texts for
// values, and at most MaxEntries of them.
constexpr std::size_t MaxEntries = 10000;
[[nodiscard]] tl::expected<FetchAnswer, std::string> ParseFetchAnswer(std::string_view body);

// The last fetched values (with when they came, in UTC, the template version and the service's ETag) and
// the active values, for the project and app they belong to.
struct Cache {
    std::string projectId;
    std::string appId;
    std::optional<Values> fetched;
    DateTime fetchedAt;
    std::string templateVersion;
    std::string etag;
    Values active;
};

[[nodiscard]] std::string ToJson(const Cache& cache);
[[nodiscard]] tl::expected<Cache, std::string> ParseCache(std::string_view text);

} // namespace RemoteConfigProtocol

} // namespace Engine
