/*
 * Opens a window in two parallel strands on scaled time: a fade of the alpha, and a sequence that
 * grows the scale and then punches it. The sequence is kept in a field so that AnimateClose can
 * kill it before shrinking the same scale.
 */
#include "game/UIManagement/UIWindows/Animations/AnimationFadeAndScaleWithPanch.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIManagement/UIWindows/Animations/AnimationTweens.h"

namespace UIManagement::UIWindows::Animations {

using Engine::Ease;
using Engine::TimeKind;

AnimationFadeAndScaleWithPanch::AnimationFadeAndScaleWithPanch(Engine::Transform& transform)
    : _canvasGroup(AnimationTweens::CanvasGroupOf(transform)), _transform(transform) {}

void AnimationFadeAndScaleWithPanch::AnimateOpen(std::function<void()> onComplete) {
    _transform->SetLocalPosition(Engine::Vector3(0.0F));
    _transform->SetLocalScale(Engine::Vector3(SmallScale));
    _canvasGroup->alpha = 0.0F;
    AnimationTweens::FadeTo(*_canvasGroup, 1.0F, OpenTime).SetEase(Ease::OutExpo).SetUpdate(TimeKind::Scaled);
    Engine::Tween punch = Engine::DOPunchScale(*_transform, Engine::Vector3(Punch), PunchTime, 1, 0.0F);
    // The callback hangs on the punch, the last step of the sequence, so it comes after 0.5 + 0.25
    // = 0.75 seconds, while OpenDuration reports 0.5.
    punch.SetEase(Ease::InExpo).OnComplete(std::move(onComplete));
    mySq = Engine::Tweens::NewSequence();
    mySq.Append(Engine::DOScale(*_transform, Engine::Vector3(1.0F), OpenTime))
        .Append(punch)
        .SetUpdate(TimeKind::Scaled)
        .SetTarget(*_transform);
}

void AnimationFadeAndScaleWithPanch::AnimateClose(std::function<void()> onComplete) {
    // A sequence still running would go on writing the scale against the shrinking tween below.
    if (mySq) {
        mySq.Kill();
    }
    Engine::DOScale(*_transform, Engine::Vector3(SmallScale), CloseTime)
        .SetEase(Ease::InExpo)
        .SetUpdate(TimeKind::Scaled);
    // The shrink lasts equally long, so this one callback marks the end of both tweens.
    AnimationTweens::FadeTo(*_canvasGroup, 0.0F, CloseTime)
        .SetEase(Ease::InExpo)
        .SetUpdate(TimeKind::Scaled)
        .OnComplete(std::move(onComplete));
}

} // namespace UIManagement::UIWindows::Animations
