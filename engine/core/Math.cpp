/*
 * Converts between Euler angles in degrees and quaternions, using the same y, x, z order both ways
 * so that one undoes the other.
 */
#include "engine/core/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace Engine {

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor acts on a vector first, hence z, x, y.
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    float y = 0.0F;
    float x = 0.0F;
    float z = 0.0F;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    auto wrap = [](float degrees) {
        // fmod keeps the sign: -450 gives -90, which the next step turns into 270.
        float d = std::fmod(degrees, 360.0F);
        if (d < 0.0F) {
            d += 360.0F;
        }
        // Values within rounding of a full turn read as 0.
        return d > 359.9999F ? 0.0F : d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

} // namespace Engine
