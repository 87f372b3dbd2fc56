/*
 * Swings a vector away from its start value and back, with shrinking reach. The constructor plans
 * the swings as end times and offsets; Render finds the one that covers the given time and eases
 * from the previous offset to its own. It searches afresh on each call, so times may come in any
 * order until OnFinished drops the callbacks.
 */
#include "engine/tween/PunchTween.h"

#include "engine/tween/TweenLerp.h"

#include <algorithm>

namespace Engine::Detail {

namespace {

Vector3 ClampLength(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0.0F ? v * (maxLength / length) : v;
}

} // namespace

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       const Vector3& punch, double duration, int vibrato, float elasticity)
    : _getter(std::move(getter)), _setter(std::move(setter)), _duration(duration > 0.0 ? duration : 0.0) {
    // vibrato counts swings per unit of duration, with at least two: one out, one back.
    const int count = std::max(2, static_cast<int>(vibrato * _duration));
    elasticity = std::clamp(elasticity, 0.0F, 1.0F);
    // Swing i lasts in proportion to i + 1, scaled so that all of them fill the duration.
    const double weights = count * (count + 1) / 2.0;
    const float decay = glm::length(punch) / static_cast<float>(count);
    float reach = glm::length(punch);
    double end = 0.0;
    _swings.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        end += _duration * (i + 1) / weights;
        Vector3 offset(0.0F);
        if (i == 0) {
            offset = punch;
        } else if (i < count - 1) {
            // Odd swings go to the far side, scaled by elasticity; at 0 they stop at the start
            // value. The last swing keeps its zero offset.
            offset = i % 2 != 0 ? -ClampLength(punch, reach * elasticity) : ClampLength(punch, reach);
        }
        reach -= decay;
        // The last end is set exactly, since the summed one may miss the duration by rounding.
        _swings.push_back({i == count - 1 ? _duration : end, offset});
    }
}

void PunchTween::Render(double local) {
    if (local >= _duration) {
        _setter(_start);
        return;
    }
    double begin = 0.0;
    Vector3 from(0.0F);
    for (const Swing& swing : _swings) {
        if (local <= swing.end) {
            const double length = swing.end - begin;
            // A swing without length counts as done, which avoids dividing by zero.
            const float t = length > 0.0 ? static_cast<float>((local - begin) / length) : 1.0F;
            _setter(_start + TweenLerp(from, swing.offset, ApplyEase(GetEase(), t)));
            return;
        }
        begin = swing.end;
        from = swing.offset;
    }
    _setter(_start);
}

void PunchTween::OnFinished(bool /*completed*/) {
    // Releases whatever the callbacks captured; a later Render would call an empty function and
    // throw.
    _getter = nullptr;
    _setter = nullptr;
}

} // namespace Engine::Detail
