#pragma once

#include "engine/core/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class MainThreadQueue;

// The analytics worker's lines for the engine log. The log belongs to the game's thread, so lines are
// collected here from any thread and written by a task posted to the main-thread queue; the client
// writes what is still waiting when it ends. Every line starts with "Analytics: ".
class AnalyticsDiagnostics : public std::enable_shared_from_this<AnalyticsDiagnostics> {
public:
    // `mainThread` may be null: lines then wait for WriteWaiting.
    explicit AnalyticsDiagnostics(std::shared_ptr<MainThreadQueue> mainThread)
        : _mainThread(std::move(mainThread)) {}

    void Info(std::string text) { Add(LogType::Log, std::move(text)); }
    void Warning(std::string text) { Add(LogType::Warning, std::move(text)); }
    void Error(std::string text) { Add(LogType::Error, std::move(text)); }

    // Main thread only.
    void WriteWaiting();

private:
    void Add(LogType type, std::string text);

    std::shared_ptr<MainThreadQueue> _mainThread;
    std::mutex _mutex;
    std::vector<std::pair<LogType, std::string>> _waiting;
    bool _posted = false;
};

} // namespace Engine
