#pragma once

#include "engine/core/Ref.h"
#include "game/Tools/UpdateCaller.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Text;
}

namespace Services::TimerService {

// A countdown stepped every frame (scaled time) by the update caller, shown as text through a composite
// format of hours, minutes and seconds. It does not run until started; its owner releases it before
// dropping it (dropping it releases it too).
class Timer {
public:
    static constexpr const char* DefaultFormat = "{0:00}:{1:00}:{2:00}";

    Timer(float timeRemaining, Engine::Ref<Engine::Text> text, std::function<void()> finishAction,
          std::function<void(const std::string&)> tickAction);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // The format of the shown text ({0} hours, {1} minutes, {2} seconds).
    Timer& SetTimerFormat(std::string format);
    void StartTimer() { _timerIsRunning = true; }
    void PauseTimer() { _timerIsRunning = false; }
    // Runs again from the time it was made with.
    void RestartTimer();
    // Stops for good: no more per-frame steps.
    void Release();

    [[nodiscard]] bool IsRunning() const { return _timerIsRunning; }
    [[nodiscard]] float TimeRemaining() const { return _timeRemaining; }
    // The text shown last.
    [[nodiscard]] const std::string& Text() const { return _hashString; }

private:
    void Tick();
    void DisplayTime(float time);

    Engine::Ref<Engine::Text> _text;
    std::function<void()> _finishAction;
    std::function<void(const std::string&)> _tickAction;
    float _timeRemaining;
    float _hashTimeRemaining;
    bool _timerIsRunning = false;
    std::string _timeFormat = DefaultFormat;
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
    std::string _hashString;
    // The update caller copies its callbacks before calling them, so one released during a frame may still be
    // called in that frame: it asks this flag first.
    std::shared_ptr<bool> _registered = std::make_shared<bool>(true);
    Tools::UpdateCaller::Callback _tick;
};

} // namespace Services::TimerService
