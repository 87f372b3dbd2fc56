/*
 * Gives a new tween core its ease and target, registers it with the current TweenManager and
 * returns a handle to it, while kills and default ease calls are forwarded to that same manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/PunchTween.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Detail {

Tween StartTween(std::shared_ptr<TweenCore> core, const Trackable* target, bool useDefaultEase) {
    TweenManager& manager = TweenManager::Current();
    if (useDefaultEase) {
        core->SetEase(manager.DefaultEase());
    }
    // Ease and target are set before Add, so the manager receives a configured core. It gets a
    // copy of the pointer because the returned handle shares ownership; moving core any earlier
    // would hand over null.
    core->SetTarget(target);
    manager.Add(core);
    return Tween(std::move(core));
}

} // namespace Engine::Detail

namespace Engine::Tweens {

Tween Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& punch,
            float duration, int vibrato, float elasticity, const Trackable& target) {
    return Detail::StartTween(std::make_shared<Detail::PunchTween>(std::move(getter), std::move(setter),
                                                                   punch, duration, vibrato, elasticity),
                              &target, true);
}

Sequence NewSequence() {
    auto core = std::make_shared<Detail::SequenceCore>();
    // The returned Tween is dropped, since core keeps the concrete type that Sequence is built
    // from. False leaves the core's own ease in place.
    Detail::StartTween(core, nullptr, false);
    return Sequence(std::move(core));
}

int Kill(const Trackable& target, bool complete) {
    TweenManager* manager = TweenManager::TryCurrent();
    // Without a manager nothing can be running, so the count is 0.
    return manager ? manager->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* manager = TweenManager::TryCurrent();
    return manager ? manager->KillAll(complete) : 0;
}

void SetDefaultEase(Ease ease) {
    TweenManager::Current().SetDefaultEase(ease);
}

Ease DefaultEase() {
    return TweenManager::Current().DefaultEase();
}

} // namespace Engine::Tweens
