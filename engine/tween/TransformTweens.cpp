/*
 * Builds tweens from a getter and a setter that capture a pointer to the transform, and hands them
 * to Tweens::To or Tweens::Punch. The transform is also passed last, as the target whose life the
 * tween checks before it renders. The captured transform and that target must therefore stay the
 * same object. Move, scale and rotate take a value to reach, punches an offset from the current
 * one.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

// The transform is reached only while the tween checks it alive, so a raw pointer is safe in the lambdas.
template <int Axis>
Tween LocalMoveAxis(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->LocalPosition()[Axis]; },
                      [t](float value) {
                          // The position is read afresh at each step and only one component is
                          // replaced, so an X and a Y tween can run together without undoing each
                          // other.
                          Vector3 position = t->LocalPosition();
                          position[Axis] = value;
                          t->SetLocalPosition(position);
                      },
                      to, duration, transform);
}

} // namespace

Tween DOMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to,
                      duration, transform);
}

// Writes all three components, so beside a single-axis tween of the same transform, whichever
// renders later in the frame wins.
Tween DOLocalMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); },
                      to, duration, transform);
}

Tween DOLocalMoveX(Transform& transform, float to, float duration) {
    return LocalMoveAxis<0>(transform, to, duration);
}

Tween DOLocalMoveY(Transform& transform, float to, float duration) {
    return LocalMoveAxis<1>(transform, to, duration);
}

Tween DOLocalMoveZ(Transform& transform, float to, float duration) {
    return LocalMoveAxis<2>(transform, to, duration);
}

Tween DOScale(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to,
                      duration, transform);
}

// Spreads one number over the three axes: 0.5 becomes (0.5, 0.5, 0.5), so an uneven scale ends up
// even.
Tween DOScale(Transform& transform, float to, float duration) {
    return DOScale(transform, Vector3(to), duration);
}

// The angles become a quaternion once, here, and whole turns are lost: from no rotation, 270
// degrees about one axis turns 90 the other way, and 360 does not turn at all.
Tween DORotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); },
                      EulerToQuaternion(eulerDegrees), duration, transform);
}

Tween DOLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->LocalRotation(); },
                      [t](const Quaternion& q) { t->SetLocalRotation(q); }, EulerToQuaternion(eulerDegrees),
                      duration, transform);
}

Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                   float elasticity) {
    Transform* t = &transform;
    return Tweens::Punch([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                         punch, duration, vibrato, elasticity, transform);
}

// A punch rests where it began, so one started while another is still swinging settles at the
// displaced position. Completing the earlier one first puts the position back.
Tween DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato,
                      float elasticity) {
    Transform* t = &transform;
    return Tweens::Punch([t] { return t->LocalPosition(); },
                         [t](const Vector3& v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
                         elasticity, transform);
}

// Without complete, the transform stays at the values last shown, which for a punch may be in
// mid-swing.
int DOKill(Transform& transform, bool complete) {
    return Tweens::Kill(transform, complete);
}

} // namespace Engine
