#pragma once

#include <chrono>
#include <optional>

namespace Engine {

// The real frame clock of a window: how long each frame lasted, and a wait at the end of a frame that keeps
// the frame rate at a target when nothing else (vsync) does. The wait sleeps; it never spins.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double fallbackFramesPerSecond) : _fallbackFramesPerSecond(fallbackFramesPerSecond) {}

    // The rate that a target of 0 or less stands for (the display's refresh rate).
    void SetFallbackRate(double framesPerSecond) { _fallbackFramesPerSecond = framesPerSecond; }

    // Real seconds since the previous call: the length of the frame that begins now (the first frame is given
    // the length of one frame at the fallback rate).
    double NextFrameDelta();
    // Sleeps until one frame at the target rate has passed since the previous frame ended; at once when the
    // frame took that long already (vsync, heavy work). A target of 0 or less means the fallback rate.
    void Wait(int targetFramesPerSecond);

private:
    double _fallbackFramesPerSecond;
    std::optional<Clock::time_point> _frameBegan;
    std::optional<Clock::time_point> _frameEnded;
};

} // namespace Engine
