/*
 * Turns a point cloud into a small convex hull whose faces are pulled inward, and reports in
 * margin how far. ForCollision scales the corners and hands them to Compute, which lets Bullet
 * build and shrink the hull, then thins it along SphereDirections if it has too many corners.
 * Nothing is kept between calls.
 */
#include "engine/physics/ConvexHull.h"

#include "engine/physics/PhysicsTuning.h"

#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// n directions spread evenly over the unit sphere (a Fibonacci lattice): the same for every hull.
std::vector<Vector3> SphereDirections(std::size_t n) {
    std::vector<Vector3> directions;
    directions.reserve(n);
    const double goldenAngle = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (std::size_t i = 0; i < n; ++i) {
        // The half step keeps points off the poles: with n = 16, y runs from 0.9375 down to
        // -0.9375.
        const double y = 1.0 - 2.0 * (static_cast<double>(i) + 0.5) / static_cast<double>(n);
        const double radius = std::sqrt(std::max(0.0, 1.0 - y * y));
        const double angle = goldenAngle * static_cast<double>(i);
        directions.emplace_back(static_cast<float>(std::cos(angle) * radius), static_cast<float>(y),
                                static_cast<float>(std::sin(angle) * radius));
    }
    return directions;
}

} // namespace

ConvexHull ConvexHull::Compute(std::span<const Vector3> cloud, std::size_t maxPoints, float shrink,
                               float shrinkClamp) {
    ConvexHull hull;
    if (cloud.empty() || maxPoints == 0) {
        return hull;
    }
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are read as packed floats");
    const int count = static_cast<int>(cloud.size());
    btConvexHullComputer computer;
    btScalar applied =
        computer.compute(&cloud.front().x, static_cast<int>(sizeof(Vector3)), count, shrink, shrinkClamp);
    if (applied < 0.0F || computer.vertices.size() == 0) {
        // Shrinking can fail on degenerate clouds: the plain hull is still a hull.
        applied = computer.compute(&cloud.front().x, static_cast<int>(sizeof(Vector3)), count, 0.0F, 0.0F);
    }
    // A negative result means the shrink left no hull, so it must not reach margin; after the
    // plain retry the margin is 0.
    hull.margin = std::max(applied, 0.0F);
    const int corners = computer.vertices.size();
    if (static_cast<std::size_t>(corners) <= maxPoints) {
        for (int i = 0; i < corners; ++i) {
            const btVector3& v = computer.vertices[i];
            hull.points.emplace_back(v.x(), v.y(), v.z());
        }
        return hull;
    }
    // Too many corners (a smooth part): keep the extreme one along each direction.
    std::vector<bool> taken(static_cast<std::size_t>(corners), false);
    for (const Vector3& direction : SphereDirections(maxPoints)) {
        const btVector3 d(direction.x, direction.y, direction.z);
        int best = 0;
        for (int i = 1; i < corners; ++i) {
            if (computer.vertices[i].dot(d) > computer.vertices[best].dot(d)) {
                best = i;
            }
        }
        // Several directions can pick the same corner, so the result may hold fewer than maxPoints
        // points.
        if (!taken[static_cast<std::size_t>(best)]) {
            taken[static_cast<std::size_t>(best)] = true;
            const btVector3& v = computer.vertices[best];
            hull.points.emplace_back(v.x(), v.y(), v.z());
        }
    }
    return hull;
}

ConvexHull ConvexHull::ForCollision(std::span<const Vector3> corners, const Vector3& scale) {
    // Scaling comes before the shrink, which is a fixed distance: shrunk by 0.04 and then scaled
    // by 2, the faces would sit 0.08 inside.
    std::vector<Vector3> scaled(corners.begin(), corners.end());
    for (Vector3& corner : scaled) {
        corner *= scale;
    }
    ConvexHull hull = Compute(scaled, PhysicsTuning::MaxHullPoints, PhysicsTuning::HullMargin,
                              PhysicsTuning::HullShrinkClamp);
    // A flat hull that could not shrink has margin 0 and is raised to 0.005 here, so its rounded
    // surface sits slightly outside the corners.
    hull.margin = std::max(hull.margin, PhysicsTuning::MinHullMargin);
    return hull;
}

} // namespace Engine
