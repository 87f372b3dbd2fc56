#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

// A small convex hull of a point cloud, for collisions.
struct ConvexHull {
    std::vector<Vector3> points;
    // How far the faces were moved inward: a collision margin of this size restores the surface.
    float margin = 0.0F;

    // The hull's corners, with every face first moved inward by `shrink` (at most shrinkClamp times the
    // hull's inner radius). When there are more than maxPoints corners, the ones farthest along maxPoints
    // directions spread evenly over the sphere are kept: a slightly smaller hull inside the first.
    [[nodiscard]] static ConvexHull Compute(std::span<const Vector3> cloud, std::size_t maxPoints,
                                            float shrink, float shrinkClamp);

    // What a convex collision shape is made of for these corners at this scale: the scaled hull shrunk by
    // the collision margin (PhysicsTuning), which the shape adds back as rounding.
    [[nodiscard]] static ConvexHull ForCollision(std::span<const Vector3> corners, const Vector3& scale);
};

} // namespace Engine
