#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Detail {

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    _loopType = type;
}

void TweenCore::SetTarget(const Trackable* target) {
    _target = target;
    _life = target ? target->Life() : std::weak_ptr<const LifeToken>();
}

double TweenCore::FullDuration() const {
    const double loop = LoopDuration();
    if (loop <= 0.0) {
        return 0.0; // nothing to loop over: it ends at once however often it repeats
    }
    return _loops < 0 ? std::numeric_limits<double>::infinity() : loop * _loops;
}

bool TweenCore::ReachedEnd(double position) const {
    return position >= FullDuration() - Epsilon;
}

void TweenCore::Advance(double dt) {
    if (IsFinished()) {
        return;
    }
    if (!TargetAlive()) {
        Finish(false, false);
        return;
    }
    _elapsed += dt;
    if (_elapsed < _delay - Epsilon) {
        return;
    }
    const double position = std::max(0.0, _elapsed - _delay);
    RenderAt(position);
    if (!IsFinished() && ReachedEnd(position)) {
        Finish(true, true);
    }
}

void TweenCore::Kill(bool complete) {
    if (IsFinished()) {
        return;
    }
    if (complete && TargetAlive()) {
        RenderFinal();
        if (!IsFinished()) {
            Finish(true, true);
        }
        return;
    }
    Finish(false, false);
}

void TweenCore::RenderAt(double position) {
    const double loop = LoopDuration();
    if (loop <= 0.0 || ReachedEnd(position)) {
        RenderFinal();
        return;
    }
    // A position within Epsilon of a loop's end already starts the next loop, as it ends the last one.
    const auto index = static_cast<int>(std::floor((position + Epsilon) / loop));
    RenderLoop(index, std::clamp(position - index * loop, 0.0, loop));
}

void TweenCore::RenderFinal() {
    RenderLoop(_loops > 0 ? _loops - 1 : _loopIndex, LoopDuration());
}

void TweenCore::RenderLoop(int index, double local) {
    // The target may have gone since the last frame, or even since the last callback.
    if (!TargetAlive()) {
        Finish(false, false);
        return;
    }
    if (!_started) {
        _started = true;
        OnBegin();
        if (IsFinished()) {
            return;
        }
    }
    const double loop = LoopDuration();
    if (index > _loopIndex) {
        // Close the loop being left first, so that a sequence misses none of its callbacks.
        Render(IsReversed(_loopIndex) ? 0.0 : loop);
        if (IsFinished()) {
            return;
        }
        if (_loopType == LoopType::Restart) {
            OnRestartLoop();
            if (IsFinished()) {
                return;
            }
        }
    }
    _loopIndex = index;
    Render(IsReversed(index) ? loop - local : local);
}

void TweenCore::FireComplete() const {
    if (_onComplete) {
        // A copy: the callback may end this tween, which drops the original.
        const std::function<void()> callback = _onComplete;
        callback();
    }
}

void TweenCore::RewindNested() {
    if (!_started || IsFinished()) {
        return;
    }
    _loopIndex = 0;
    OnRestartLoop();
    if (!IsFinished()) {
        Render(0.0);
    }
}

double TweenCore::EasedProgress(double local) const {
    const double loop = LoopDuration();
    if (loop <= 0.0) {
        return 1.0;
    }
    const double t = std::clamp(local / loop, 0.0, 1.0);
    return _ease == Ease::Linear ? t : ApplyEase(_ease, static_cast<float>(t));
}

void TweenCore::Finish(bool completed, bool notify) {
    if (IsFinished()) {
        return;
    }
    _state = completed ? State::Completed : State::Killed;
    std::function<void()> callback = std::move(_onComplete);
    _onComplete = nullptr;
    OnFinished(completed);
    if (completed && notify && callback) {
        callback();
    }
}

} // namespace Engine::Detail
