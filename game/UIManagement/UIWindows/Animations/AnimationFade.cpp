/*
 * Fades a window by tweening its canvas group's alpha on unscaled time, so a paused game does not
 * hold it up; the caller's callback hangs on the end of the fade.
 */
#include "game/UIManagement/UIWindows/Animations/AnimationFade.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIManagement/UIWindows/Animations/AnimationTweens.h"

namespace UIManagement::UIWindows::Animations {

using Engine::Ease;
using Engine::TimeKind;

AnimationFade::AnimationFade(Engine::Transform& transform)
    : _canvasGroup(AnimationTweens::CanvasGroupOf(transform)), _transform(transform) {}

void AnimationFade::AnimateOpen(std::function<void()> onComplete) {
    // The tween below changes only alpha, so the pose is set outright; a window left shifted or
    // shrunk would otherwise fade in that way.
    _transform->SetLocalPosition(Engine::Vector3(0.0F));
    _transform->SetLocalScale(Engine::Vector3(1.0F));
    _canvasGroup->alpha = 0.0F;
    AnimationTweens::FadeTo(*_canvasGroup, 1.0F, OpenTime)
        .SetEase(Ease::OutExpo)
        .SetUpdate(TimeKind::Unscaled)
        .OnComplete(std::move(onComplete));
}

void AnimationFade::AnimateClose(std::function<void()> onComplete) {
    AnimationTweens::FadeTo(*_canvasGroup, 0.0F, CloseTime)
        .SetEase(Ease::InExpo)
        .SetUpdate(TimeKind::Unscaled)
        .OnComplete(std::move(onComplete));
}

} // namespace UIManagement::UIWindows::Animations
