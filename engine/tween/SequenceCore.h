#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Detail {

// Tweens and callbacks placed on one time line. A nested tween starts when the line reaches its place
// (plus its own delay) and takes its start value then; its own time kind does not matter. The sequence's
// ease bends the whole line (linear unless set). Once it has started, nothing more can be placed on it.
class SequenceCore final : public TweenCore {
public:
    // Each returns false, logging why, when the tween cannot be placed.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) {
        return InsertCallback(_duration, std::move(callback));
    }

    [[nodiscard]] double LoopDuration() const override { return _duration; }
    int KillNestedOf(const Trackable& target, bool complete) override;
    [[nodiscard]] bool Contains(const TweenCore& tween) const override;

protected:
    void Render(double local) override;
    void OnRestartLoop() override;
    void OnFinished(bool completed) override;

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> callback;
        bool done = false; // reached its end (a callback: called) in the current pass
    };

    [[nodiscard]] bool CanPlace(std::string_view what, double at) const;
    bool Place(double at, const std::shared_ptr<TweenCore>& tween);
    void RenderForward(double time);
    void RenderBackward(double time);

    std::vector<Entry> _entries;
    double _duration = 0.0;
    double _lastStart = 0.0; // where Join places a tween: beside the last one placed
    double _lastTime = 0.0;
};

} // namespace Engine::Detail
