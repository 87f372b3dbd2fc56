/*
 * Maps a tween's time progress to value progress through closed-form curves. ApplyEase settles
 * both ends itself and passes the times strictly between them to Evaluate, which picks the
 * formula. Out curves are In curves turned about the centre, 1 - In(1 - t), and InOut curves join
 * a half-size copy of each at t = 0.5. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158F;

float Power(float t, int exponent) {
    float result = 1.0F;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

// The polynomial family (Quad to Quint) differs only in its exponent.
float InPower(float t, int exponent) {
    return Power(t, exponent);
}
// The In curve turned about the centre: for t = 0.5 and exponent 2 it gives 1 - 0.25 = 0.75.
float OutPower(float t, int exponent) {
    return 1.0F - Power(1.0F - t, exponent);
}
// The factor 2^(exponent - 1) makes the first half reach 0.5 at t = 0.5, where the second takes
// over. For exponent 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 0.9375.
float InOutPower(float t, int exponent) {
    return t < 0.5F ? Power(2.0F, exponent - 1) * Power(t, exponent)
                    : 1.0F - Power(-2.0F * t + 2.0F, exponent) / 2.0F;
}

// Four parabolas of equal curvature that meet at height 1. As n1 equals d1 squared, the first
// reaches 1 at t = 1 / d1; the second spans 0.5 / d1 either side of its low point, so it rises
// 0.25 above 0.75.
float OutBounce(float t) {
    constexpr float n1 = 7.5625F;
    constexpr float d1 = 2.75F;
    if (t < 1.0F / d1) {
        return n1 * t * t;
    }
    if (t < 2.0F / d1) {
        t -= 1.5F / d1;
        return n1 * t * t + 0.75F;
    }
    if (t < 2.5F / d1) {
        t -= 2.25F / d1;
        return n1 * t * t + 0.9375F;
    }
    t -= 2.625F / d1;
    return n1 * t * t + 0.984375F;
}

// Expects t strictly between 0 and 1, which also keeps the square roots of the Circ curves real.
float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0F - std::cos(t * Pi / 2.0F);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0F);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0F) / 2.0F;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0F * t - 10.0F);
    case Ease::OutExpo:
        return 1.0F - std::exp2(-10.0F * t);
    case Ease::InOutExpo:
        return t < 0.5F ? std::exp2(20.0F * t - 10.0F) / 2.0F : (2.0F - std::exp2(-20.0F * t + 10.0F)) / 2.0F;
    case Ease::InCirc:
        return 1.0F - std::sqrt(1.0F - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0F - (t - 1.0F) * (t - 1.0F));
    case Ease::InOutCirc:
        return t < 0.5F ? (1.0F - std::sqrt(1.0F - 4.0F * t * t)) / 2.0F
                        : (std::sqrt(1.0F - Power(-2.0F * t + 2.0F, 2)) + 1.0F) / 2.0F;
    case Ease::InBack:
        // Below zero until t = 1.70158 / 2.70158, about 0.63, with a dip of about 0.1.
        return (BackOvershoot + 1.0F) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0F;
        return 1.0F + (BackOvershoot + 1.0F) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        // The larger constant makes up for halving the height, so the dip stays near 0.1.
        constexpr float c = BackOvershoot * 1.525F;
        const float u = 2.0F * t;
        return t < 0.5F ? (u * u * ((c + 1.0F) * u - c)) / 2.0F
                        : ((u - 2.0F) * (u - 2.0F) * ((c + 1.0F) * (u - 2.0F) + c) + 2.0F) / 2.0F;
    }
    case Ease::InElastic: {
        // One oscillation takes 0.3 of the duration. The shift of 10.75 puts the sine at -1 for t
        // = 1, so the curve arrives at 1.
        constexpr float c = 2.0F * Pi / 3.0F;
        return -std::exp2(10.0F * t - 10.0F) * std::sin((10.0F * t - 10.75F) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2.0F * Pi / 3.0F;
        return std::exp2(-10.0F * t) * std::sin((10.0F * t - 0.75F) * c) + 1.0F;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2.0F * Pi / 4.5F;
        // At t = 0.5 the sine is -1, so both branches give 0.5 there.
        const float s = std::sin((20.0F * t - 11.125F) * c);
        return t < 0.5F ? -(std::exp2(20.0F * t - 10.0F) * s) / 2.0F
                        : (std::exp2(-20.0F * t + 10.0F) * s) / 2.0F + 1.0F;
    }
    case Ease::InBounce:
        return 1.0F - OutBounce(1.0F - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5F ? (1.0F - OutBounce(1.0F - 2.0F * t)) / 2.0F
                        : (1.0F + OutBounce(2.0F * t - 1.0F)) / 2.0F;
    }
    // Reached for a value outside the enumerators, which then eases linearly.
    return t;
}

} // namespace

// Between the ends the result is not clamped: Back and Elastic leave the range 0 to 1.
float ApplyEase(Ease ease, float t) {
    // The closed forms miss their ends by a rounding error (or, for the exponentials, by 2^-10 by design).
    if (t <= 0.0F) {
        return 0.0F;
    }
    if (t >= 1.0F) {
        return 1.0F;
    }
    return Evaluate(ease, t);
}

} // namespace Engine
