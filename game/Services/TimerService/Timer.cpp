/*
 * Counts down frame by frame and shows the remaining time as text. The constructor registers a
 * callback with the update caller, which leads to Tick; Tick does nothing until the timer is
 * started, then lowers the time and passes it to DisplayTime. When the time is used up, the timer
 * stops, rewinds and runs the finish action. Release undoes the registration.
 */
#include "game/Services/TimerService/Timer.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Services::TimerService {

Timer::Timer(float timeRemaining, Engine::Ref<Engine::Text> text, std::function<void()> finishAction,
             std::function<void(const std::string&)> tickAction)
    : _text(text), _finishAction(std::move(finishAction)), _tickAction(std::move(tickAction)),
      _timeRemaining(timeRemaining), _hashTimeRemaining(timeRemaining) {
    // The callback shares ownership of the flag, so it can still read it after the timer is gone
    // and then leaves this untouched.
    _tick = std::make_shared<const std::function<void()>>([this, registered = _registered] {
        if (*registered) {
            Tick();
        }
    });
    Tools::UpdateCaller::AddUpdateCallback(_tick);
}

Timer::~Timer() {
    Release();
}

Timer& Timer::SetTimerFormat(std::string format) {
    _timeFormat = std::move(format);
    return *this;
}

void Timer::RestartTimer() {
    _timeRemaining = _hashTimeRemaining;
    _timerIsRunning = true;
}

void Timer::Release() {
    _timerIsRunning = false;
    // Makes a second call harmless, as when the destructor follows an explicit Release.
    if (*_registered) {
        *_registered = false;
        Tools::UpdateCaller::RemoveUpdateCallback(_tick);
    }
}

void Timer::Tick() {
    if (!_timerIsRunning) {
        return;
    }
    // The finish comes one tick after the time reaches zero or less: 0.01 left minus a 0.016 frame
    // gives -0.006, and the next tick ends the countdown.
    if (_timeRemaining > 0.0F) {
        _timeRemaining -= Engine::Time::DeltaTime();
        DisplayTime(_timeRemaining);
        return;
    }
    Engine::Debug::Log("Time has run out!");
    // Stopped and rewound before the action runs, so the action can start the timer again without
    // that being undone.
    _timerIsRunning = false;
    _timeRemaining = _hashTimeRemaining;
    if (_finishAction) {
        _finishAction();
    }
}

// Hours and minutes keep their last value when their share of the time is exactly zero.
void Timer::DisplayTime(float time) {
    if (time < 0.0F) {
        return;
    }
    const float hours = time / 3600.0F;
    if (hours != 0.0F) {
        _hours = static_cast<int>(std::floor(hours));
    }
    const float minutes = std::fmod(time / 60.0F, 60.0F);
    if (minutes != 0.0F) {
        _minutes = static_cast<int>(std::floor(minutes));
    }
    // With the default format, 3725.5 seconds give 1 hour, 2 minutes and 5 seconds, shown as
    // 01:02:05.
    _seconds = static_cast<int>(std::floor(std::fmod(time, 60.0F)));
    auto text = Engine::CompositeFormat::Format(_timeFormat, _hours, _minutes, _seconds);
    if (!text) {
        Engine::Debug::LogError("Timer format " + _timeFormat + ": " + text.error());
        return;
    }
    // Several frames fall within one second, so the label and the tick action are touched just
    // when the text changes.
    if (*text == _hashString) {
        return;
    }
    _hashString = std::move(*text);
    if (_text) {
        _text->text = _hashString;
    }
    if (_tickAction) {
        _tickAction(_hashString);
    }
}

} // namespace Services::TimerService
