/*
 * Writes timed start-up steps to stderr, one flushed line each, once tracing is enabled; the two
 * first-event marks latch a flag so that later events print nothing.
 */
#include "engine/core/StartupTrace.h"

#include <cstdio>
#include <ctime>

namespace Engine {

void StartupTrace::Enable() {
    _enabled = true;
}

double StartupTrace::Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void StartupTrace::Mark(std::string_view step) {
    if (_enabled) {
        Mark(step, Now());
    }
}

void StartupTrace::Mark(std::string_view step, double at) {
    if (_enabled) {
        // A string_view need not end in a null character, so its length goes in as the precision
        // of %.*s.
        std::fprintf(stderr, "startup %.6f %.*s\n", at, static_cast<int>(step.size()), step.data());
        std::fflush(stderr);
    }
}

void StartupTrace::MarkFirstInput() {
    if (_enabled && !_inputSeen) {
        _inputSeen = true;
        Mark("first input accepted");
    }
}

void StartupTrace::MarkFirstFrame() {
    if (_enabled && !_frameSeen) {
        _frameSeen = true;
        Mark("first frame");
    }
}

} // namespace Engine
