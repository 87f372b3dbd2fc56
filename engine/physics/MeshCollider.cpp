#include "engine/physics/MeshCollider.h"

#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace Engine {

std::vector<Vector3> MeshCollider::HullOf(std::span<const Vector3> points) {
    return ConvexHull::Compute(points, PhysicsTuning::MaxHullPoints, 0.0F, 0.0F).points;
}

void MeshCollider::SetPoints(std::span<const Vector3> points) {
    SetHullPoints(HullOf(points));
}

void MeshCollider::SetHullPoints(std::span<const Vector3> corners) {
    _corners.assign(corners.begin(), corners.end());
    ShapeChanged();
}

void MeshCollider::SetMesh(const Mesh& mesh) {
    SetPoints(mesh.Positions());
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (_corners.empty()) {
        return nullptr;
    }
    // Shrunk at the actual scale, so that the margin puts the surface back where the mesh is on every axis.
    const ConvexHull hull = ConvexHull::ForCollision(_corners, scale);
    if (hull.points.empty()) {
        return nullptr;
    }
    static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "points are read as packed scalars");
    auto shape = std::make_unique<btConvexHullShape>(
        &hull.points.front().x, static_cast<int>(hull.points.size()), static_cast<int>(sizeof(Vector3)));
    shape->setMargin(hull.margin);
    return shape;
}

} // namespace Engine
