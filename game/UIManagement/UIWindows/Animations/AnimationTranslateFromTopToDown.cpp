/*
 * Moves a window vertically by the height of its own rectangle, measured anew at each call, on
 * unscaled time.
 */
#include "game/UIManagement/UIWindows/Animations/AnimationTranslateFromTopToDown.h"

#include "engine/tween/TransformTweens.h"
#include "game/UIManagement/UIWindows/Animations/AnimationTweens.h"

namespace UIManagement::UIWindows::Animations {

using Engine::Ease;
using Engine::TimeKind;

void AnimationTranslateFromTopToDown::AnimateOpen(std::function<void()> onComplete) {
    const float height = AnimationTweens::RectSize(*_transform).y;
    // A height of 1920 starts the window at y = 1920, just above its resting place at 0.
    _transform->SetLocalPosition({0.0F, height, 1.0F});
    Engine::DOLocalMoveY(*_transform, 0.0F, SlideTime)
        .SetUpdate(TimeKind::Unscaled)
        .OnComplete(std::move(onComplete));
}

void AnimationTranslateFromTopToDown::AnimateClose(std::function<void()> onComplete) {
    const float height = AnimationTweens::RectSize(*_transform).y;
    // Negative, so the window leaves below. The callback waits for the slide's full 0.35 seconds,
    // 0.1 longer than the 0.25 that CloseDuration reports.
    Engine::DOLocalMoveY(*_transform, -height, SlideTime)
        .SetEase(Ease::InExpo)
        .SetUpdate(TimeKind::Unscaled)
        .OnComplete(std::move(onComplete));
}

} // namespace UIManagement::UIWindows::Animations
