#pragma once

#include <string_view>

namespace Engine {

// Start-up steps with their times, for finding where a cold start spends its time (`--startup-trace`).
// Off by default; a mark then costs one test of a flag. When on, each mark is one line on stderr:
//   startup <seconds on the monotonic clock> <step>
// The monotonic clock is the same in every process, so a parent that started the game can place the steps
// on its own timeline.
class StartupTrace {
public:
    static void Enable();
    static bool Enabled() { return _enabled; }
    // The monotonic clock in seconds.
    static double Now();
    // A step finished now, or at `at` (from Now()).
    static void Mark(std::string_view step);
    static void Mark(std::string_view step, double at);
    // The first of possibly many such events: input handled, a frame drawn.
    static void MarkFirstInput();
    static void MarkFirstFrame();

private:
    static inline bool _enabled = false;
    static inline bool _inputSeen = false;
    static inline bool _frameSeen = false;
};

} // namespace Engine
