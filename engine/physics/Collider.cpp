/*
 * Puts a collider into the physics simulation in one of two ways. With an enabled Rigidbody on the
 * same object, it reports its changes to that body; otherwise it owns a static Bullet object,
 * which AddStatic adds, SyncStatic keeps on the transform and RemoveStatic takes out. ShapeFor
 * builds the shape again only after ShapeChanged or a new scale, and the replaced shape is kept
 * for a while because a Bullet object may still point at it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyLink.h"
#include "engine/physics/detail/BulletMath.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <algorithm>

namespace Engine {

namespace {

// Bullet's shapes break down at zero scale; a vanishing item is still a tiny one.
constexpr float MinScale = 1e-4F;

// The enabled body on the collider's object: the one its shape belongs to.
Rigidbody* OwningBody(const Collider& collider) {
    Rigidbody* body = collider.GetComponent<Rigidbody>();
    // A disabled or inactive body counts as none, so the collider then stands as a static object.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

} // namespace

Collider::Collider() = default;

Collider::~Collider() {
    RemoveStatic();
    if (_attachedBody) {
        _attachedBody->OnColliderDestroyed();
    }
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    if (_material == material) {
        return;
    }
    _material = material;
    if (_staticObject) {
        _staticObject->setFriction(_material.friction);
        _staticObject->setRestitution(_material.restitution);
        _staticObject->setRollingFriction(_material.rollingFriction);
        _staticObject->setSpinningFriction(_material.spinningFriction);
    }
    if (_attachedBody) {
        _attachedBody->OnColliderChanged();
    }
}

void Collider::ShapeChanged() {
    // The old shape stays alive until whoever used it has the new one.
    if (_shape) {
        // Skipped when _shape is already empty, so a second change before the rebuild doesn't
        // overwrite, and thereby free, the retired shape.
        _retiredShape = std::move(_shape);
    }
    // Without this, ShapeFor at an unchanged scale would return the emptied _shape.
    _shapeBuilt = false;
    if (Rigidbody* body = OwningBody(*this)) {
        body->OnColliderChanged();
    } else if (IsActiveAndEnabled()) {
        // Has to come first, as AddStatic does nothing while a static object exists.
        RemoveStatic();
        AddStatic();
    }
}

void Collider::OnEnable() {
    if (Rigidbody* body = OwningBody(*this)) {
        body->OnColliderChanged();
    } else {
        AddStatic();
    }
}

void Collider::OnDisable() {
    RemoveStatic();
    // Goes by the recorded body, not OwningBody, which gives null once the body itself is
    // inactive.
    if (_attachedBody) {
        _attachedBody->OnColliderRemoved(*this);
    }
}

void Collider::OnDestroy() {
    OnDisable();
}

btCollisionShape* Collider::ShapeFor(const Vector3& lossyScale) {
    // Compares the raw scale, but builds from its absolute value with a floor: (2, -1, 0) gives a
    // shape for (2, 1, 0.0001).
    if (!_shapeBuilt || lossyScale != _shapeScale) {
        if (_shape) {
            _retiredShape = std::move(_shape);
        }
        _shape = CreateShape(glm::max(glm::abs(lossyScale), Vector3(MinScale)));
        _shapeScale = lossyScale;
        _shapeBuilt = true;
    }
    return _shape.get();
}

void Collider::AddStatic() {
    PhysicsWorld* world = PhysicsWorld::TryCurrent();
    if (_staticObject || _attachedBody || !world || OwningBody(*this)) {
        return;
    }
    const Transform& transform = GetTransform();
    _staticScale = transform.LossyScale();
    btCollisionShape* shape = ShapeFor(_staticScale);
    if (!shape) {
        return;
    }
    // The transform's own pose is remembered, without the centre offset, so that SyncStatic can
    // compare it directly.
    _staticPosition = transform.Position();
    _staticRotation = transform.Rotation();
    _staticObject = std::make_unique<btCollisionObject>();
    _staticObject->setCollisionShape(shape);
    _staticObject->setWorldTransform(
        Detail::ToBullet(_staticPosition + _staticRotation * ScaledCenter(_staticScale), _staticRotation));
    _staticObject->setFriction(_material.friction);
    _staticObject->setRestitution(_material.restitution);
    _staticObject->setRollingFriction(_material.rollingFriction);
    _staticObject->setSpinningFriction(_material.spinningFriction);
    // As Bullet does for static rigid bodies: a sleeping body next to it then costs nothing.
    _staticObject->setActivationState(ISLAND_SLEEPING);
    Detail::BodyLink::Link(*_staticObject, *this);
    // Static objects never need pairs among themselves.
    world->Dynamics().addCollisionObject(_staticObject.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    _staticWorld = world;
    _staticWorld->Register(*this);
}

void Collider::RemoveStatic() {
    if (!_staticObject) {
        return;
    }
    // Bullet holds a plain pointer, so the object leaves the simulation before it is freed, and
    // leaves the world it was added to, whichever is current now.
    _staticWorld->Dynamics().removeCollisionObject(_staticObject.get());
    _staticWorld->Unregister(*this);
    _staticWorld = nullptr;
    _staticObject.reset();
}

void Collider::SyncStatic() {
    if (!_staticObject) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    // An unmoved collider stops here and costs no Bullet work.
    if (position == _staticPosition && rotation == _staticRotation && scale == _staticScale) {
        return;
    }
    btDiscreteDynamicsWorld& dynamics = _staticWorld->Dynamics();
    _staticPosition = position;
    _staticRotation = rotation;
    _staticObject->setWorldTransform(Detail::ToBullet(position + rotation * ScaledCenter(scale), rotation));
    if (scale == _staticScale) {
        // Only the pose changed, so the shape stays and just the bounds are refreshed.
        dynamics.updateSingleAabb(_staticObject.get());
        return;
    }
    // A new shape: pairs made with the old one must go, so the object leaves the simulation and comes back
    // (staying registered: the world is walking its colliders right now).
    _staticScale = scale;
    dynamics.removeCollisionObject(_staticObject.get());
    // ShapeFor retires the old shape instead of freeing it, so the object's pointer stays valid
    // until this call replaces it.
    _staticObject->setCollisionShape(ShapeFor(scale));
    dynamics.addCollisionObject(_staticObject.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

} // namespace Engine
