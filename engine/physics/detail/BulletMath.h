/*
 * Copies vectors, quaternions and poses component by component between the two libraries, without
 * scaling or normalising.
 */
#pragma once

// Conversions between the engine's math types and Bullet's; for engine/physics sources only.
#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace Engine::Detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The engine's quaternion takes w first and Bullet's takes it last: identity is {1, 0, 0, 0} here,
// {0, 0, 0, 1} there.
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace Engine::Detail
