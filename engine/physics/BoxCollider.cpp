#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>

namespace Engine {

void BoxCollider::SetSize(const Vector3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 half = glm::max(_size * scale * 0.5F, Vector3(1e-4F));
    auto shape = std::make_unique<btBoxShape>(Detail::ToBullet(half));
    // Bullet keeps a box's margin inside it; a thin box must keep some core.
    const float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(shape->getMargin(), 0.25F * smallest));
    return shape;
}

} // namespace Engine
