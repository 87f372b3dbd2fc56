#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <functional>
#include <memory>

namespace Engine::Detail {

// A tween as the manager and sequences drive it: its settings, its place in time and (in derived classes)
// what it animates. Game code holds it through Tween handles. Positions are seconds after the delay; a
// loop's local position runs from 0 to LoopDuration(). A finished tween drops its setters and callbacks, so
// nothing it captured outlives it.
class TweenCore {
public:
    // Two ends meet within this much: 30 frames of 1/60 s make 0.5 s, whatever the rounding.
    static constexpr double Epsilon = 1e-6;

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    void SetEase(Ease ease) { _ease = ease; }
    [[nodiscard]] Ease GetEase() const { return _ease; }
    void SetTimeKind(TimeKind kind) { _timeKind = kind; }
    [[nodiscard]] TimeKind GetTimeKind() const { return _timeKind; }
    void SetDelay(double seconds) { _delay = seconds > 0.0 ? seconds : 0.0; }
    [[nodiscard]] double Delay() const { return _delay; }
    // loops < 0: forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type);
    [[nodiscard]] int Loops() const { return _loops; }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    // The object whose death ends the tween silently, and by which Tweens::Kill finds it.
    void SetTarget(const Trackable* target);
    [[nodiscard]] const Trackable* Target() const { return _target; }
    [[nodiscard]] bool TargetAlive() const { return !_target || !_life.expired(); }

    [[nodiscard]] bool IsAlive() const { return _state == State::Alive && TargetAlive(); }
    [[nodiscard]] bool IsFinished() const { return _state != State::Alive; }
    [[nodiscard]] bool IsCompleted() const { return _state == State::Completed; }
    [[nodiscard]] bool HasStarted() const { return _started; }
    [[nodiscard]] bool IsNested() const { return _nested; }
    void SetNested() { _nested = true; }

    [[nodiscard]] virtual double LoopDuration() const = 0;
    // All loops; infinite when it loops forever.
    [[nodiscard]] double FullDuration() const;
    [[nodiscard]] bool ReachedEnd(double position) const;

    // Driving a tween of the manager: dt of its own kind of time. Completes it at its end.
    void Advance(double dt);
    // Completing shows the end value and then calls the completion callback; killing stops it where it
    // is, silently. Either way it is finished afterwards; a finished tween ignores this.
    void Kill(bool complete);

    // Driving a tween inside a sequence: shows it at a position after its delay, starting it first.
    void RenderAt(double position);
    // Calls the completion callback of a nested tween without ending it: the sequence may loop.
    void FireComplete() const;
    // Back to the start of its first loop, for a sequence that restarts.
    void RewindNested();
    // Kills the tweens of target inside this one; returns how many.
    virtual int KillNestedOf(const Trackable& /*target*/, bool /*complete*/) { return 0; }
    // Ends it without showing anything; the completion callback runs only when completed and notify is set.
    void Finish(bool completed, bool notify);
    // Whether tween is this one or inside it.
    [[nodiscard]] virtual bool Contains(const TweenCore& tween) const { return &tween == this; }

protected:
    // Called once, just before the first render: take the start value.
    virtual void OnBegin() {}
    // Shows the tween at a local position within one loop.
    virtual void Render(double local) = 0;
    // A new loop starts from the beginning.
    virtual void OnRestartLoop() {}
    // The tween has ended: drop what it captured.
    virtual void OnFinished(bool /*completed*/) {}

    // The eased progress at a local position (exact in double when linear: sequences time callbacks by it).
    [[nodiscard]] double EasedProgress(double local) const;

private:
    enum class State { Alive, Completed, Killed };

    void RenderLoop(int index, double local);
    void RenderFinal();
    [[nodiscard]] bool IsReversed(int loopIndex) const {
        return _loopType == LoopType::Yoyo && loopIndex % 2 != 0;
    }

    Ease _ease = Ease::Linear;
    TimeKind _timeKind = TimeKind::Scaled;
    double _delay = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    std::function<void()> _onComplete;
    const Trackable* _target = nullptr;
    std::weak_ptr<const LifeToken> _life;

    State _state = State::Alive;
    bool _started = false;
    bool _nested = false;
    double _elapsed = 0.0;
    int _loopIndex = 0;
};

} // namespace Engine::Detail
