#pragma once

namespace UIManagement::UIWindows::Animations {

// Which opening and closing animation a window plays; chosen per window template. The numbers are stored
// in template data, so they never change.
enum class AnimationId : int {
    None = 0,
    FadeAndScale = 1,
    Fade = 2,
    TranslateFromLeft = 3,
    TranslateFromTopToDown = 4,
    FadeAndScaleWithPanch = 5,
};

} // namespace UIManagement::UIWindows::Animations
