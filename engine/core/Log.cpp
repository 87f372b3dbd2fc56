/*
 * Sends each log line through one process-wide logger, whose Write drops it when logging is
 * inactive, otherwise echoes it to stderr and then raises it to the listeners. The exception
 * helpers reduce an error to its text and go through the same path.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

Logger& Logger::Instance() {
    static Logger logger;
    return logger;
}

void Logger::Write(LogType type, std::string_view message) {
    if (!IsActive()) {
        return;
    }
    if (_echo) {
        const char* prefix = "";
        switch (type) {
        case LogType::Log:
            break;
        case LogType::Warning:
            prefix = "Warning: ";
            break;
        case LogType::Error:
            prefix = "Error: ";
            break;
        case LogType::Exception:
            prefix = "Exception: ";
            break;
        }
        // The view need not be null-terminated, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    _lines.Raise(type, message);
}

// Listeners stay subscribed.
void Logger::Reset() {
    _logEnabled = true;
    _forced = false;
    _echo = true;
}

void Debug::LogException(const std::exception& error) {
    Logger::Instance().Write(LogType::Exception, error.what());
}

void Debug::LogException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        Logger::Instance().Write(LogType::Exception, "unknown exception");
    }
}

} // namespace Engine
