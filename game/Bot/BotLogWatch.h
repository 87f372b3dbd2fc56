#pragma once

#include "engine/core/Event.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Bot {

// Listens to the game's log while the bot plays and keeps the first error or exception that the game does
// not expect in a run without a network. A window template or a service that this build lacks is expected:
// the game logs it and goes on without that step (a window the bot then misses shows as a level that does
// not go on); those are kept apart for the summary. So is remote configuration being unavailable offline.
class BotLogWatch {
public:
    BotLogWatch();

    [[nodiscard]] const std::optional<std::string>& FirstUnexpected() const { return _firstUnexpected; }
    // What the build lacks, as the log named it: window classes and services, each once.
    [[nodiscard]] const std::set<std::string>& Missing() const { return _missing; }

    // The missing piece a line names, if it names one; otherwise whether the line is expected at all.
    [[nodiscard]] static std::optional<std::string> MissingPiece(std::string_view line);
    [[nodiscard]] static bool IsExpected(std::string_view line);

private:
    Engine::Subscription _listening;
    std::optional<std::string> _firstUnexpected;
    std::set<std::string> _missing;
};

} // namespace Bot
