#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
class TweenCore;
}

// A handle to a running tween; copies refer to the same tween. An empty handle (default-constructed) does
// nothing and reports inactive. The settings are meant to be chained right after the tween is made, before
// it starts: SetDelay and SetLoops have no effect once it runs or sits in a sequence.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

    // Called once, after the end value has been applied. Replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    Tween& SetUpdate(TimeKind kind);
    Tween& SetDelay(float seconds);
    // loops < 0: forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Ties the tween to an object: it dies silently with it, and Tweens::Kill(object) finds it.
    Tween& SetTarget(const Trackable& target);

    // Stops the tween; with complete, it first jumps to its end and calls its completion callback.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    // Still running (also while waiting out its delay); false once completed, killed or its target is gone.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsComplete() const;
    // Seconds of one loop, or of all loops (infinite when it loops forever); the delay is not included.
    [[nodiscard]] float Duration(bool includeLoops = true) const;

    explicit operator bool() const { return _core != nullptr; }
    [[nodiscard]] const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }

private:
    std::shared_ptr<Detail::TweenCore> _core;
};

} // namespace Engine
