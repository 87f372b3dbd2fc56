#pragma once

namespace Engine {

// The standard easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
// Back overshoots by 1.70158; Elastic and Bounce follow the usual closed forms.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress at time progress t, which is clamped to [0, 1]. Every curve gives exactly 0 at 0 and
// exactly 1 at 1, so a finished tween lands on its end value.
[[nodiscard]] float ApplyEase(Ease ease, float t);

} // namespace Engine
