#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
class TweenCore;
}

// Runs the tweens of one App, once per frame in its tween phase (after physics, before LateUpdate).
// Scaled tweens follow the frame's scaled time and stand still at time scale 0; unscaled ones always run.
// Tweens may be started and ended from any callback: one started during an update first moves in the next.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();
    static TweenManager* TryCurrent();
    static void SetCurrent(TweenManager* manager);

    // Starts driving a new tween.
    void Add(std::shared_ptr<Detail::TweenCore> tween);
    void Update(double scaledDelta, double unscaledDelta);

    // Ends every tween of target (also those inside sequences); returns how many.
    int Kill(const Trackable& target, bool complete);
    int KillAll(bool complete);

    // The ease of new tweens that set none; sequences stay linear.
    [[nodiscard]] Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Tweens still running on their own (not counting those inside sequences).
    [[nodiscard]] std::size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
    Ease _defaultEase = Ease::OutQuad;
};

} // namespace Engine
