#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <variant>
#include <vector>

// Readers of the spreadsheet service's answers and of its token endpoint's, which come from the network:
// whatever they accept is safe to keep and to send on.
namespace Engine::SpreadsheetAnswers {

// A cell as the service keeps it, not as a locale shows it: a text, a number or a logical value.
using Cell = std::variant<std::string, double, bool>;
using Row = std::vector<Cell>;

// The longest lifetime a token endpoint may give a token; a longer one is taken as this.
inline constexpr std::int64_t MaxTokenLifetimeSeconds = 24 * 60 * 60;

struct AccessToken {
    std::string token;
    // Seconds from the answer on, within (0, MaxTokenLifetimeSeconds].
    std::int64_t lifetimeSeconds = 0;
};

// The rows of a values answer, top to bottom. An empty range comes without "values".
[[nodiscard]] tl::expected<std::vector<Row>, std::string> ParseValues(std::string_view body);

// The token of a token endpoint's answer: printable, without spaces, since it goes into a request's
// header. Without a lifetime, or with one that is not a positive whole number, it lasts
// `defaultLifetimeSeconds`.
[[nodiscard]] tl::expected<AccessToken, std::string> ParseAccessToken(std::string_view body,
                                                                      std::int64_t defaultLifetimeSeconds);

} // namespace Engine::SpreadsheetAnswers
