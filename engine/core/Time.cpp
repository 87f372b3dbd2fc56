#include "engine/core/Time.h"

#include <cassert>

namespace Engine {

namespace {
TimeState* currentTime = nullptr;
// A real frame may stall (a debugger, a dragged window); game time never jumps further than this.
constexpr double MaximumDeltaTime = 1.0 / 3.0;
} // namespace

TimeState& TimeState::Current() {
    assert(currentTime && "no App is running");
    return *currentTime;
}

void TimeState::SetCurrent(TimeState* state) {
    currentTime = state;
}

void TimeState::BeginFrame(double unscaledDt) {
    const double dt =
        unscaledDt > MaximumDeltaTime ? MaximumDeltaTime : (unscaledDt < 0.0 ? 0.0 : unscaledDt);
    ++_frameCount;
    _unscaledDeltaTime = dt;
    _deltaTime = dt * _timeScale;
    _unscaledTime += dt;
    _time += _deltaTime;
}

} // namespace Engine
