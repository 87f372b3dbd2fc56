#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessApp.h"

#include <cstdint>
#include <memory>

namespace TweenTesting {

// An object that is not in the scene: deleting it ends its life at once, as a destroyed object's does
// after the frame, so that a tween reaching it after that shows as a use after free under the sanitizers.
struct Target : Engine::Trackable {
    float value = 0.0F;
};

class TweenTest : public TestSupport::HeadlessAppTest {
protected:
    // A linear tween of target's value to `to`; it notes when it completes and what it saw then.
    Engine::Tween Linear(float to, float duration) {
        Target* t = target.get();
        return Engine::Tweens::To([t] { return t->value; }, [t](float v) { t->value = v; }, to, duration, *t)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([this, t] {
                ++completions;
                valueAtCompletion = t->value;
                completedAtFrame = Engine::Time::FrameCount();
            });
    }

    std::unique_ptr<Target> target = std::make_unique<Target>();
    int completions = 0;
    float valueAtCompletion = -1.0F;
    std::int64_t completedAtFrame = -1;
};

} // namespace TweenTesting
