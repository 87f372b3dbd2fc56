#pragma once

#include "engine/tween/TweenLerp.h"

#include <algorithm>
#include <span>

namespace Engine {

// A value at a time (seconds from the start of a clip).
template <class T>
struct Keyframe {
    float time = 0.0F;
    T value{};
};

// The value of keys (sorted by time, not empty) at time: held before the first key and after the last,
// interpolated in between, or held until the next key when step is set (for values that cannot blend).
template <class T>
T SampleKeys(std::span<const Keyframe<T>> keys, float time, bool step) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    const Keyframe<T>& before = *std::prev(next);
    if (next == keys.end() || step) {
        return before.value;
    }
    const float span = next->time - before.time;
    if constexpr (requires { TweenLerp(before.value, next->value, 0.0F); }) {
        return TweenLerp(before.value, next->value, span > 0.0F ? (time - before.time) / span : 1.0F);
    } else {
        return before.value;
    }
}

// Sorts keys by time, keeping the order of keys at the same time.
template <class T>
void SortKeys(std::span<Keyframe<T>> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

} // namespace Engine
