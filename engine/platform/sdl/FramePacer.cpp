#include "engine/platform/sdl/FramePacer.h"

#include <thread>

namespace Engine {

double FramePacer::NextFrameDelta() {
    const Clock::time_point now = Clock::now();
    const double delta = _frameBegan ? std::chrono::duration<double>(now - *_frameBegan).count()
                                     : 1.0 / _fallbackFramesPerSecond;
    _frameBegan = now;
    return delta;
}

void FramePacer::Wait(int targetFramesPerSecond) {
    const double rate = targetFramesPerSecond > 0 ? targetFramesPerSecond : _fallbackFramesPerSecond;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const Clock::time_point now = Clock::now();
    if (!_frameEnded) {
        _frameEnded = now;
        return;
    }
    const Clock::time_point due = *_frameEnded + period;
    if (now >= due) {
        // Late: a frame that ran long starts the cadence afresh instead of rushing the next ones to catch up.
        _frameEnded = now - due < period ? due : now;
        return;
    }
    std::this_thread::sleep_until(due);
    // Counting from when the frame was due, not from when the sleep ended, keeps oversleeping from adding up.
    _frameEnded = due;
}

} // namespace Engine
