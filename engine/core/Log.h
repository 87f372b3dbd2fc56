#pragma once

#include "engine/core/Event.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine log. The game may switch it off (it does at start-up); a forced log (the --log option)
// stays on regardless. Lines go to stderr when echo is on and to every listener.
class Logger {
public:
    static Logger& Instance();

    [[nodiscard]] bool LogEnabled() const { return _logEnabled; }
    void SetLogEnabled(bool enabled) { _logEnabled = enabled; }
    void SetForced(bool forced) { _forced = forced; }
    void SetEcho(bool echo) { _echo = echo; }
    [[nodiscard]] bool Echoes() const { return _echo; }
    [[nodiscard]] bool IsActive() const { return _logEnabled || _forced; }

    void Write(LogType type, std::string_view message);

    [[nodiscard]] Subscription Listen(std::function<void(LogType, std::string_view)> listener) {
        return _lines.Subscribe(std::move(listener));
    }

    // Back to the state of a fresh process (for tests and for a new App).
    void Reset();

private:
    bool _logEnabled = true;
    bool _forced = false;
    bool _echo = true;
    Event<LogType, std::string_view> _lines;
};

// The game's entry to the log, spelled as the game code expects it.
class Debug {
public:
    static void Log(std::string_view message) { Logger::Instance().Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Logger::Instance().Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Logger::Instance().Write(LogType::Error, message); }
    static void LogException(const std::exception& error);
    static void LogException(const std::exception_ptr& error);
};

// Runs a step whose failure must end only itself (a life-cycle hook, a phase of the frame, a callback): an
// exception that escapes it is logged and goes no further.
template <class F>
void LogFailures(F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

} // namespace Engine
