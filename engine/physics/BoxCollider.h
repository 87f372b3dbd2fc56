#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of the given size around a centre, both in the object's local space.
class BoxCollider final : public Collider {
public:
    [[nodiscard]] const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);
    [[nodiscard]] const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    [[nodiscard]] Vector3 ShapeCenter() const override { return _center; }

private:
    Vector3 _size{1.0F};
    Vector3 _center{0.0F};
};

} // namespace Engine
