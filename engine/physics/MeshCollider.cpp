#include "engine/physics/MeshCollider.h"

#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <algorithm>
#include <deque>

namespace Engine {

namespace {

// The collision hulls made last, by corners and scale. Items of a kind share their corners and spawn at one
// scale, so a level's dozens of items of a few kinds shrink a hull once per kind instead of once per item.
// Scale tweens make a new hull every frame; the oldest are dropped.
class RecentHulls {
public:
    const ConvexHull& For(std::span<const Vector3> corners, const Vector3& scale) {
        const auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
            return entry.scale == scale &&
                   std::equal(entry.corners.begin(), entry.corners.end(), corners.begin(), corners.end());
        });
        if (found != _entries.end()) {
            return found->hull;
        }
        if (_entries.size() == Capacity) {
            _entries.pop_back();
        }
        _entries.push_front(
            {{corners.begin(), corners.end()}, scale, ConvexHull::ForCollision(corners, scale)});
        return _entries.front().hull;
    }

private:
    static constexpr std::size_t Capacity = 64;
    struct Entry {
        std::vector<Vector3> corners;
        Vector3 scale;
        ConvexHull hull;
    };
    std::deque<Entry> _entries;
};

// Shapes are made on the main thread only.
RecentHulls& Hulls() {
    static RecentHulls hulls;
    return hulls;
}

} // namespace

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
    const ConvexHull& hull = Hulls().For(_corners, scale);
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
