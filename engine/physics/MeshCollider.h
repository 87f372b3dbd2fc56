#pragma once

#include "engine/physics/Collider.h"

#include <span>
#include <vector>

namespace Engine {

class Mesh;

// The convex hull of a point cloud in the object's local space (a render mesh's positions), reduced to at
// most PhysicsTuning::MaxHullPoints corners. Without points it collides with nothing.
class MeshCollider final : public Collider {
public:
    void SetPoints(std::span<const Vector3> points);
    void SetMesh(const Mesh& mesh);
    // Corners already reduced by HullOf, for objects that share a mesh: the hull is worked out once.
    void SetHullPoints(std::span<const Vector3> corners);
    [[nodiscard]] static std::vector<Vector3> HullOf(std::span<const Vector3> points);

    // The reduced hull's corners, unscaled; the shape is made of them by ConvexHull::ForCollision.
    [[nodiscard]] std::span<const Vector3> HullPoints() const { return _corners; }

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    std::vector<Vector3> _corners;
};

} // namespace Engine
