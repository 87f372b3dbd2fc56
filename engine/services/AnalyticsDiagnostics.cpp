#include "engine/services/AnalyticsDiagnostics.h"

#include "engine/app/MainThreadQueue.h"

namespace Engine {

void AnalyticsDiagnostics::Add(LogType type, std::string text) {
    bool post = false;
    {
        const std::scoped_lock lock(_mutex);
        _waiting.emplace_back(type, "Analytics: " + std::move(text));
        post = !_posted && _mainThread != nullptr;
        _posted = _posted || post;
    }
    if (post) {
        // Weakly held: the queue must not keep this object (and itself, through it) alive. A task that
        // runs after the client has ended finds nothing: the client wrote what was waiting.
        _mainThread->Post([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->WriteWaiting();
            }
        });
    }
}

void AnalyticsDiagnostics::WriteWaiting() {
    std::vector<std::pair<LogType, std::string>> lines;
    {
        const std::scoped_lock lock(_mutex);
        lines.swap(_waiting);
        _posted = false;
    }
    for (const auto& [type, text] : lines) {
        Logger::Instance().Write(type, text);
    }
}

} // namespace Engine
