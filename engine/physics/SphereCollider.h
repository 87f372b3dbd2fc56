#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around a centre in the object's local space; it scales with the largest axis of the transform.
class SphereCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const { return _radius; }
    void SetRadius(float radius);
    [[nodiscard]] const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    [[nodiscard]] Vector3 ShapeCenter() const override { return _center; }

private:
    float _radius = 0.5F;
    Vector3 _center{0.0F};
};

} // namespace Engine
