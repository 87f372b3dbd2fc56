#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Validate {

// How one measured play of a level went: what the play prints as its last line, and what the validator
// reads back. A play that broke (crashed, hung, the bot failed) has a reason and counts as lost.
struct PlayOutcome {
    bool won = false;
    double timeLeft = 0.0; // at the end of the level; a lost level leaves none to the player
    int stars = 0;
    int taps = 0;
    int boosters = 0;
    std::string broken; // empty for a play that ran to its end

    static constexpr std::string_view Prefix = "measured play:";

    // "measured play: won timeLeft=54.3 stars=3 taps=30 boosters=1"
    [[nodiscard]] std::string Line() const;
    // The outcome on a line of a play's output, or nothing when the line is not one.
    [[nodiscard]] static std::optional<PlayOutcome> Parse(std::string_view line);
    [[nodiscard]] static PlayOutcome Broken(std::string reason);
};

} // namespace Validate
