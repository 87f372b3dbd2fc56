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

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin{0.0F};
    Vector3 direction{0.0F, 0.0F, 1.0F};
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned rectangle: x, y of its lower-left corner, and its size.
struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;
    [[nodiscard]] bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
