#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

namespace Detail {
class BodyLink;
}

// A shape for collisions and ray casts. On an object with an enabled Rigidbody the shape becomes part of
// that body; on its own it is a static collider (the field's floor and walls). Only colliders on the body's
// own object join it. The shape follows the transform's lossy scale: it is rebuilt at the new scale rather
// than stretched, so margins and hull shrinking stay exact.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    [[nodiscard]] const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    // The enabled body this collider is part of, if any.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const { return _attachedBody; }

protected:
    // The shape at this scale (each axis positive); null while there is nothing to collide with (a mesh
    // collider without points).
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Where the shape sits in the object's local space (unscaled).
    [[nodiscard]] virtual Vector3 ShapeCenter() const { return Vector3(0.0F); }
    // Derived colliders call this when what CreateShape builds has changed.
    void ShapeChanged();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class Detail::BodyLink;

    // The shape at this lossy scale, built when first asked for at it. Null when there is none. Whoever asks
    // for a new scale switches to the new shape at once: the one before stays alive only until the next.
    btCollisionShape* ShapeFor(const Vector3& lossyScale);
    [[nodiscard]] Vector3 ScaledCenter(const Vector3& lossyScale) const { return ShapeCenter() * lossyScale; }

    void AddStatic();
    void RemoveStatic();
    // Moves or rescales the static object after its transform changed.
    void SyncStatic();

    PhysicsMaterial _material;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionShape> _retiredShape;
    bool _shapeBuilt = false;
    Vector3 _shapeScale{1.0F};
    std::unique_ptr<btCollisionObject> _staticObject;
    PhysicsWorld* _staticWorld = nullptr;
    Vector3 _staticPosition{0.0F};
    Quaternion _staticRotation = IdentityRotation();
    Vector3 _staticScale{1.0F};
    Rigidbody* _attachedBody = nullptr;
};

} // namespace Engine
