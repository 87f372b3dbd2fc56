/*
 * Slides a window sideways by the width of its own rectangle, in from the left and out to the
 * right, on unscaled time.
 */
#include "game/UIManagement/UIWindows/Animations/AnimationTranslateFromLeft.h"

#include "engine/tween/TransformTweens.h"
#include "game/UIManagement/UIWindows/Animations/AnimationTweens.h"

namespace UIManagement::UIWindows::Animations {

using Engine::Ease;
using Engine::TimeKind;

void AnimationTranslateFromLeft::AnimateOpen(std::function<void()> onComplete) {
    const float width = AnimationTweens::RectSize(*_transform).x;
    // The width is measured at the call, so a resized window still starts fully aside: a width of
    // 1080 gives a slide from -1080 to 0.
    _transform->SetLocalPosition({-width, 0.0F, 1.0F});
    Engine::DOLocalMoveX(*_transform, 0.0F, SlideTime)
        .SetUpdate(TimeKind::Unscaled)
        .OnComplete(std::move(onComplete));
}

void AnimationTranslateFromLeft::AnimateClose(std::function<void()> onComplete) {
    const float width = AnimationTweens::RectSize(*_transform).x;
    // Positive, so the window goes on in the direction it came: from 0 to 1080 for that width.
    Engine::DOLocalMoveX(*_transform, width, SlideTime)
        .SetEase(Ease::InExpo)
        .SetUpdate(TimeKind::Unscaled)
        .OnComplete(std::move(onComplete));
}

} // namespace UIManagement::UIWindows::Animations
