/*
 * Sorts the game's error and exception lines as they are logged. The constructor subscribes a
 * callback that puts each such line through MissingPiece: a piece it names goes into a set, and of
 * the rest only the first line that IsExpected rejects is kept. Other log types are ignored.
 */
#include "game/Bot/BotLogWatch.h"

#include "engine/core/Log.h"

namespace Bot {

namespace {

constexpr std::string_view MissingWindow = "No window template of the class ";
constexpr std::string_view MissingServiceStart = "Service ";
constexpr std::string_view MissingServiceEnd = " is not registered";
constexpr std::string_view OfflineConfiguration =
    "Could not resolve all remote configuration dependencies: Unavailable";

} // namespace

BotLogWatch::BotLogWatch() {
    _listening = Engine::Logger::Instance().Listen([this](Engine::LogType type, std::string_view line) {
        const bool failure = type == Engine::LogType::Error || type == Engine::LogType::Exception;
        if (!failure) {
            return;
        }
        if (auto piece = MissingPiece(line)) {
            _missing.insert(std::move(*piece));
        } else if (!_firstUnexpected && !IsExpected(line)) {
            _firstUnexpected = std::string(type == Engine::LogType::Error ? "error" : "exception") +
                               " in the log: " + std::string(line);
        }
    });
}

std::optional<std::string> BotLogWatch::MissingPiece(std::string_view line) {
    if (line.starts_with(MissingWindow)) {
        return std::string(line.substr(MissingWindow.size()));
    }
    // The first space after the prefix must be the one that opens the ending, so the name is a
    // single word: in "Service Audio is not registered" both are at 13. This also rejects "Service
    // is not registered", where prefix and ending overlap and the length below would wrap.
    if (line.starts_with(MissingServiceStart) && line.ends_with(MissingServiceEnd) &&
        line.find(' ', MissingServiceStart.size()) == line.size() - MissingServiceEnd.size()) {
        return std::string(line.substr(MissingServiceStart.size(),
                                       line.size() - MissingServiceStart.size() - MissingServiceEnd.size()));
    }
    return std::nullopt;
}

bool BotLogWatch::IsExpected(std::string_view line) {
    return MissingPiece(line).has_value() || line.starts_with(OfflineConfiguration);
}

} // namespace Bot
