#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Ready-made tweens of a transform, bound to it: they die silently with it, and Tweens::Kill(transform)
// or DOKill(transform) ends them. Each goes from the value at its start to the value given.
Tween DOMove(Transform& transform, const Vector3& to, float duration);
Tween DOLocalMove(Transform& transform, const Vector3& to, float duration);
// One axis of the local position; the other two stay free for other tweens.
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);
Tween DOLocalMoveZ(Transform& transform, float to, float duration);
Tween DOScale(Transform& transform, const Vector3& to, float duration);
Tween DOScale(Transform& transform, float to, float duration);
// Rotations to Euler angles in degrees, the short way round.
Tween DORotate(Transform& transform, const Vector3& eulerDegrees, float duration);
Tween DOLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration);
// Punches: the local scale (or position) springs out by punch and back to where it was (see PunchTween).
Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0F);
Tween DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0F);
// Ends the transform's tweens; returns how many.
int DOKill(Transform& transform, bool complete = false);

} // namespace Engine
