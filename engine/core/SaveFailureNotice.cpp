#include "engine/core/SaveFailureNotice.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

SaveFailureNotice& SaveFailureNotice::Instance() {
    static SaveFailureNotice notice;
    return notice;
}

void SaveFailureNotice::Failed(const std::filesystem::path& file, std::string_view reason) {
    const bool first = _failing.empty();
    _failing.insert(file.string());
    if (!first) {
        return;
    }
    const std::string message =
        "Cannot save the game: " + std::string(reason) + "; playing on, the next save tries again";
    // The player hears of it even with the log off; with the log on stderr, the log line is that line.
    const Logger& log = Logger::Instance();
    if (!log.IsActive() || !log.Echoes()) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    Debug::LogError(message);
}

void SaveFailureNotice::Succeeded(const std::filesystem::path& file) {
    if (_failing.erase(file.string()) > 0 && _failing.empty()) {
        Debug::Log("Saving works again");
    }
}

} // namespace Engine
