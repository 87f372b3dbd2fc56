/*
 * Turns a play's outcome into one line of text and back, which is how it passes between processes.
 * Times keep two decimals, and a broken reason is not part of the line.
 */
#include "app/validate/PlayOutcome.h"

#include <cstdio>

namespace Validate {

std::string PlayOutcome::Line() const {
    char line[160];
    std::snprintf(line, sizeof line, "%s %s timeLeft=%.2f stars=%d taps=%d boosters=%d", Prefix.data(),
                  won ? "won" : "lost", timeLeft, stars, taps, boosters);
    return line;
}

std::optional<PlayOutcome> PlayOutcome::Parse(std::string_view line) {
    if (!line.starts_with(Prefix)) {
        return std::nullopt;
    }
    const std::string rest(line.substr(Prefix.size()));
    char result[8] = {};
    PlayOutcome outcome;
    int consumed = 0;
    // %n is not counted in the result, so a full match reads 5. `consumed` must then reach the end
    // of the text, so "boosters=1x" or a trailing line break is refused.
    const int read =
        std::sscanf(rest.c_str(), " %7s timeLeft=%lf stars=%d taps=%d boosters=%d%n", result,
                    &outcome.timeLeft, &outcome.stars, &outcome.taps, &outcome.boosters, &consumed);
    const std::string_view word(result);
    if (read != 5 || static_cast<std::size_t>(consumed) != rest.size() || (word != "won" && word != "lost")) {
        return std::nullopt;
    }
    outcome.won = word == "won";
    return outcome;
}

// The reason must not be empty, since an empty one marks an unbroken play.
PlayOutcome PlayOutcome::Broken(std::string reason) {
    PlayOutcome outcome;
    outcome.broken = std::move(reason);
    return outcome;
}

} // namespace Validate
