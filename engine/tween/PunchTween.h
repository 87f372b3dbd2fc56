#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace Engine::Detail {

// A punch: the value jumps out by the punch, swings back and forth around where it started with a
// shrinking reach, and comes to rest exactly where it started. The swings number vibrato per second of
// duration (at least two); each lasts a little longer than the one before. Elasticity (0 to 1) scales the
// swings to the far side: 0 only ever goes out and back. The ease shapes each swing.
class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
               const Vector3& punch, double duration, int vibrato, float elasticity);

    [[nodiscard]] double LoopDuration() const override { return _duration; }

protected:
    void OnBegin() override { _start = _getter(); }
    void Render(double local) override;
    void OnFinished(bool completed) override;

private:
    struct Swing {
        double end;     // local time at which this swing arrives
        Vector3 offset; // where it arrives, from the start value
    };

    std::function<Vector3()> _getter;
    std::function<void(const Vector3&)> _setter;
    double _duration;
    std::vector<Swing> _swings;
    Vector3 _start{0.0F};
};

} // namespace Engine::Detail
