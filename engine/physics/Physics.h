#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <limits>

namespace Engine {

// The game's view of the running App's physics world.
class Physics {
public:
    static constexpr int AllLayers = ~0;

    // The nearest collider the ray meets within maxDistance whose object's layer bit is set in layerMask.
    // Colliders on other layers are never returned, even when nearer. Poses the game set since the last
    // step are taken into account. False when nothing is hit (hit is then left alone).
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers) {
        return Raycast(ray, maxDistance, layerMask, hit);
    }

    [[nodiscard]] static Vector3 Gravity();
    // Applies to every body that uses gravity and wakes them.
    static void SetGravity(const Vector3& gravity);
};

} // namespace Engine
