/*
 * Null-checked forwarding from the handle to the shared core, so a setting made through one copy
 * holds for the others.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace Engine {

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) {
        _core->SetOnComplete(std::move(callback));
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (_core) {
        _core->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetUpdate(TimeKind kind) {
    if (_core) {
        _core->SetTimeKind(kind);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core && !_core->HasStarted() && !_core->IsNested()) {
        _core->SetDelay(seconds);
    }
    return *this;
}

// Once the tween is in a sequence, the line's length has been worked out from its loops and delay,
// so neither may change.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core && !_core->HasStarted() && !_core->IsNested()) {
        _core->SetLoops(loops, type);
    }
    return *this;
}

Tween& Tween::SetTarget(const Trackable& target) {
    if (_core) {
        _core->SetTarget(&target);
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    if (_core) {
        _core->Kill(complete);
    }
}

bool Tween::IsActive() const {
    return _core && _core->IsAlive();
}

// A nested tween that has reached its end still reports false until its sequence finishes, since
// the sequence may play it again.
bool Tween::IsComplete() const {
    return _core && _core->IsCompleted();
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) {
        return 0.0F;
    }
    // An endless tween's infinity stays infinite as a float.
    return static_cast<float>(includeLoops ? _core->FullDuration() : _core->LoopDuration());
}

} // namespace Engine
