#pragma once

#include <cstdint>

namespace Engine {

// Frame time of one running App. Scaled time stops while timeScale is 0 (the game's pause);
// unscaled time always runs.
class TimeState {
public:
    static TimeState& Current();
    static void SetCurrent(TimeState* state);

    // Begins a new frame that lasts dt seconds of real time.
    void BeginFrame(double unscaledDt);

    [[nodiscard]] double DeltaTime() const { return _deltaTime; }
    [[nodiscard]] double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    [[nodiscard]] double ElapsedTime() const { return _time; }
    [[nodiscard]] double UnscaledTime() const { return _unscaledTime; }
    [[nodiscard]] std::int64_t FrameCount() const { return _frameCount; }
    [[nodiscard]] float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0F ? 0.0F : scale; }
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

private:
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0F;
    int _targetFrameRate = -1;
};

// The game's view of frame time, spelled as game code expects it.
class Time {
public:
    static float DeltaTime() { return static_cast<float>(TimeState::Current().DeltaTime()); }
    static float UnscaledDeltaTime() { return static_cast<float>(TimeState::Current().UnscaledDeltaTime()); }
    static float ElapsedTime() { return static_cast<float>(TimeState::Current().ElapsedTime()); }
    static float UnscaledTime() { return static_cast<float>(TimeState::Current().UnscaledTime()); }
    static std::int64_t FrameCount() { return TimeState::Current().FrameCount(); }
    static float TimeScale() { return TimeState::Current().TimeScale(); }
    static void SetTimeScale(float scale) { TimeState::Current().SetTimeScale(scale); }
    static int TargetFrameRate() { return TimeState::Current().TargetFrameRate(); }
    static void SetTargetFrameRate(int fps) { TimeState::Current().SetTargetFrameRate(fps); }
};

} // namespace Engine
