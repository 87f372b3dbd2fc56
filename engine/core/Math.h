#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Euler angles in degrees, applied z first, then x, then y (the engine's convention).
Quaternion EulerToQuaternion(const Vector3& degrees);
// The inverse of EulerToQuaternion, each angle in [0, 360).
Vector3 QuaternionToEuler(const Quaternion& rotation);

inline Quaternion IdentityRotation() {
    return Quaternion(1.0F, 0.0F, 0.0F, 0.0F);
}

} // namespace Engine
