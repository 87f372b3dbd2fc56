#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // A sphere stays round: it takes the largest axis of the scale.
    return std::make_unique<btSphereShape>(std::max(_radius * std::max({scale.x, scale.y, scale.z}), 1e-4F));
}

} // namespace Engine
