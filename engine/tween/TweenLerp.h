#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

// Values between a and b at progress t; t may leave [0, 1] (overshooting eases). Written as
// a * (1 - t) + b * t so that t = 1 gives exactly b.
inline float TweenLerp(float a, float b, float t) {
    return a * (1.0F - t) + b * t;
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) {
    return a * (1.0F - t) + b * t;
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) {
    return a * (1.0F - t) + b * t;
}
inline Vector4 TweenLerp(const Vector4& a, const Vector4& b, float t) {
    return a * (1.0F - t) + b * t;
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}
// Rotations turn the short way round.
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, t);
}

} // namespace Engine
