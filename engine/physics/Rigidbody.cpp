/*
 * Keeps one Bullet body in step with a component: created on enable, dropped on disable,
 * destruction or loss of a collider mid-destruction, and rebuilt in place when its shapes or scale
 * change. Settings live in the component's own fields, so setters work without a body, and the
 * Apply methods copy them over once one exists. Bullet keeps raw pointers to the motion state and
 * the shape, which therefore have to outlive the body. Changes to the motion type or shape are
 * made with the body out of the world. The synced pose, shared by the motion state callbacks and
 * SyncFromTransform, tells the simulation's own moves from the game's.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyLink.h"
#include "engine/physics/detail/BulletMath.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>
#include <algorithm>
#include <cmath>

namespace Engine {

namespace Detail {

// Bullet asks a kinematic body's motion state for its pose before every step, and tells a dynamic body's
// motion state its pose after every step that moved it: both go straight to the transform.
class RigidbodyMotionState final : public btMotionState {
public:
    explicit RigidbodyMotionState(Rigidbody& owner) : _owner(owner) {}

    void getWorldTransform(btTransform& pose) const override {
        const Transform& transform = _owner.GetTransform();
        pose = ToBullet(transform.Position(), transform.Rotation());
    }

    void setWorldTransform(const btTransform& pose) override {
        _owner.WriteBack(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    }

private:
    Rigidbody& _owner;
};

} // namespace Detail

namespace {

// Bullet treats a mass of zero as static; a dynamic body always has some.
constexpr float MinMass = 1e-4F;

} // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// types of the motion state, the compound and the body, which the header only forward declares.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    DestroyBody();
}

// The mass is stored even for a kinematic body or without one, and takes effect when a dynamic
// body is next set up. Zero or less becomes the minimum: SetMass(0) stores 0.0001.
void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, MinMass);
    if (_body && !_isKinematic) {
        ApplyMassAndMotionType();
        _body->activate(true);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) {
        return;
    }
    _useGravity = useGravity;
    if (_body) {
        ApplyGravity();
        _body->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    if (!_body) {
        return;
    }
    // Bullet files kinematic and dynamic bodies under different broadphase groups: leave and come back.
    btDiscreteDynamicsWorld& dynamics = _world->Dynamics();
    // Neighbours are woken while the body is still in the world, since removing it discards its
    // contacts.
    _world->WakeTouching(*_body);
    dynamics.removeRigidBody(_body.get());
    const Transform& transform = GetTransform();
    _syncedPosition = transform.Position();
    _syncedRotation = transform.Rotation();
    const btTransform pose = Detail::ToBullet(_syncedPosition, _syncedRotation);
    // Both poses are set while the body is outside the world; adding it again computes its bounds
    // from them, so no separate AABB update is needed.
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    // This has to come before addRigidBody, which picks the broadphase group from the body's
    // static and kinematic flags.
    ApplyMassAndMotionType();
    ApplyGravity();
    dynamics.addRigidBody(_body.get());
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0F);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0F);
    ApplyDamping();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_body || _isKinematic) {
        return;
    }
    const btVector3 f = Detail::ToBullet(force);
    // For a body of mass 2 and a vector of (4, 0, 0), Impulse adds 2 to the speed along x and
    // VelocityChange adds 4, while Force over a step of 0.02 adds 0.04. Forces add up until the
    // step consumes them.
    switch (mode) {
    case ForceMode::Force:
        _body->applyCentralForce(f);
        break;
    case ForceMode::Impulse:
        _body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        _body->setLinearVelocity(_body->getLinearVelocity() + f);
        break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_body || _isKinematic) {
        return;
    }
    const btVector3 t = Detail::ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        _body->applyTorque(t);
        break;
    // Impulse goes through the inverse inertia tensor, so the resulting spin depends on mass,
    // shape and orientation; VelocityChange below bypasses all three.
    case ForceMode::Impulse:
        _body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        _body->setAngularVelocity(_body->getAngularVelocity() + t);
        break;
    }
    _body->activate(true);
}

Vector3 Rigidbody::Velocity() const {
    return _body ? Detail::FromBullet(_body->getLinearVelocity()) : Vector3(0.0F);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (_body && !_isKinematic) {
        _body->setLinearVelocity(Detail::ToBullet(velocity));
        _body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _body ? Detail::FromBullet(_body->getAngularVelocity()) : Vector3(0.0F);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (_body && !_isKinematic) {
        _body->setAngularVelocity(Detail::ToBullet(angularVelocity));
        _body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return _body && _body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (_body) {
        _body->activate(true);
    }
}

void Rigidbody::Sleep() {
    // A kinematic body is left out because it runs with deactivation disabled. The velocities are
    // cleared first so that the body does not resume its old motion when woken.
    if (_body && !_isKinematic) {
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
        _body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::SyncFromTransform() {
    if (!_body) {
        return;
    }
    const Transform& transform = GetTransform();
    // The scale is handled before the pose: a rebuild keeps the body's own pose, so a transform
    // that was both scaled and moved still goes on to the comparison below. That comparison is
    // exact, which works because the synced values are always read from the transform itself.
    if (transform.LossyScale() != _shapeScale) {
        RebuildShape(nullptr);
    }
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    if (position == _syncedPosition && rotation == _syncedRotation) {
        return;
    }
    if (_isKinematic) {
        // Only for queries between steps: the step itself asks the motion state and derives the velocity
        // from the previous step's pose, which this leaves alone.
        _syncedPosition = position;
        _syncedRotation = rotation;
        _body->setWorldTransform(Detail::ToBullet(position, rotation));
        // Refreshes the broadphase bounds, without which a ray cast before the next step would
        // look for the body at its old place.
        _world->Dynamics().updateSingleAabb(_body.get());
    } else {
        TeleportToTransform();
    }
}

void Rigidbody::OnEnable() {
    CreateBody();
}

void Rigidbody::OnDisable() {
    // The body goes first, so the colliders no longer name it as their attached body by the time
    // AddStatic runs.
    DestroyBody();
    // Without the body its colliders stand on their own, unless the whole object is going away.
    GameObject& object = GetGameObject();
    if (object.ActiveInHierarchy() && !object.IsDestroyPending()) {
        for (Collider* collider : object.GetComponents<Collider>()) {
            if (collider->IsActiveAndEnabled()) {
                collider->AddStatic();
            }
        }
    }
}

void Rigidbody::OnDestroy() {
    DestroyBody();
}

// Does nothing if a body exists, and leaves the component without one if there is no current
// world. The shape and motion state are made first because the construction info takes pointers to
// both, and Bullet reads the starting pose during construction.
void Rigidbody::CreateBody() {
    if (_body) {
        return;
    }
    _world = PhysicsWorld::TryCurrent();
    if (!_world) {
        return;
    }
    _motionState = std::make_unique<Detail::RigidbodyMotionState>(*this);
    BuildShape(nullptr);
    // Mass, inertia and the motion type are set right after; the motion state gives the starting pose.
    btRigidBody::btRigidBodyConstructionInfo info(0.0F, _motionState.get(), _shape);
    info.m_linearSleepingThreshold = PhysicsTuning::LinearSleepThreshold;
    info.m_angularSleepingThreshold = PhysicsTuning::AngularSleepThreshold;
    info.m_additionalDamping = PhysicsTuning::CreepDamping;
    info.m_additionalDampingFactor = PhysicsTuning::CreepDampingFactor;
    // Bullet compares squared speeds here, hence the products.
    info.m_additionalLinearDampingThresholdSqr =
        PhysicsTuning::CreepLinearSpeed * PhysicsTuning::CreepLinearSpeed;
    info.m_additionalAngularDampingThresholdSqr =
        PhysicsTuning::CreepAngularSpeed * PhysicsTuning::CreepAngularSpeed;
    _body = std::make_unique<btRigidBody>(info);
    Detail::BodyLink::Link(*_body, *this);
    const Transform& transform = GetTransform();
    _syncedPosition = transform.Position();
    _syncedRotation = transform.Rotation();
    // The body was constructed with zero mass, which Bullet treats as static, so its real mass and
    // motion type must be in place before it is added.
    ApplyMassAndMotionType();
    ApplyDamping();
    ApplyContinuousCollision();
    _world->Dynamics().addRigidBody(_body.get());
    // Adding a dynamic body gives it the world's gravity, so the component's own choice is applied
    // afterwards.
    ApplyGravity();
    _world->Register(*this);
}

// Can be called repeatedly: with no body and no colliders left it only resets fields that are
// already empty. _world is set whenever _body is. The body is released before the compound and
// motion state it points to.
void Rigidbody::DestroyBody() {
    if (_body) {
        _world->WakeTouching(*_body);
        _world->Dynamics().removeRigidBody(_body.get());
        _world->Unregister(*this);
    }
    DetachColliders();
    _body.reset();
    _compound.reset();
    _motionState.reset();
    _shape = nullptr;
    _world = nullptr;
}

void Rigidbody::DetachColliders() {
    for (Collider* collider : _colliders) {
        collider->_attachedBody = nullptr;
    }
    _colliders.clear();
}

void Rigidbody::RebuildShape(const Collider* leaving) {
    if (!_body) {
        return;
    }
    btDiscreteDynamicsWorld& dynamics = _world->Dynamics();
    const btVector3 velocity = _body->getLinearVelocity();
    const btVector3 angularVelocity = _body->getAngularVelocity();
    _world->WakeTouching(*_body);
    dynamics.removeRigidBody(_body.get());
    // The old compound holds the old shapes until the body lets go of it.
    const std::unique_ptr<btCompoundShape> retired = std::move(_compound);
    BuildShape(leaving);
    _body->setCollisionShape(_shape);
    ApplyMassAndMotionType();
    ApplyContinuousCollision();
    // A kinematic body has just had its velocities zeroed, and they stay that way.
    if (!_isKinematic) {
        _body->setLinearVelocity(velocity);
        _body->setAngularVelocity(angularVelocity);
    }
    dynamics.addRigidBody(_body.get());
    ApplyGravity();
    _body->activate(true);
}

// Fills _colliders and points _shape at either the lone collider's own shape or a new compound.
// The caller must have emptied _compound, because ColliderOfPart takes a null one to mean a single
// shape. With no usable collider the body gets an empty compound, so _shape is never null
// afterwards.
void Rigidbody::BuildShape(const Collider* leaving) {
    DetachColliders();
    _shapeScale = GetTransform().LossyScale();
    for (Collider* collider : GetGameObject().GetComponents<Collider>()) {
        if (collider != leaving && collider->IsActiveAndEnabled() && collider->ShapeFor(_shapeScale)) {
            // The collider leaves the simulation as a static object before joining the body, or it
            // would be there twice.
            collider->RemoveStatic();
            collider->_attachedBody = this;
            _colliders.push_back(collider);
        }
    }
    // A single shape around the origin is used as it is: a compound of one costs every contact a detour.
    if (_colliders.size() == 1 && _colliders.front()->ShapeCenter() == Vector3(0.0F)) {
        _shape = _colliders.front()->_shape.get();
        return;
    }
    // A tree over the children only pays off for many of them.
    constexpr std::size_t TreeFrom = 8;
    _compound =
        std::make_unique<btCompoundShape>(_colliders.size() >= TreeFrom, static_cast<int>(_colliders.size()));
    // Children are added in the order of _colliders, so a child index from Bullet is also an index
    // into that list.
    for (Collider* collider : _colliders) {
        _compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), Detail::ToBullet(collider->ScaledCenter(_shapeScale))),
            collider->_shape.get());
    }
    _shape = _compound.get();
}

void Rigidbody::ApplyMassAndMotionType() {
    // A body has one material, so the first collider's applies to all its parts.
    const PhysicsMaterial material = _colliders.empty() ? PhysicsMaterial{} : _colliders.front()->Material();
    _body->setFriction(material.friction);
    _body->setRestitution(material.restitution);
    _body->setRollingFriction(material.rollingFriction);
    _body->setSpinningFriction(material.spinningFriction);
    if (_isKinematic) {
        _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setMassProps(0.0F, btVector3(0, 0, 0));
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
        // It must be asked for its pose every step, so it never sleeps.
        _body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        _body->setCollisionFlags(_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (_colliders.empty()) {
            // Nothing to collide with: a solid ball half a unit across.
            const float moment = 0.4F * _mass * 0.25F;
            inertia.setValue(moment, moment, moment);
        } else {
            _shape->calculateLocalInertia(_mass, inertia);
        }
        _body->setMassProps(_mass, inertia);
        // Plain setActivationState and activate cannot leave DISABLE_DEACTIVATION, so a body that
        // was kinematic has to be forced back or it would never sleep.
        if (_body->getActivationState() == DISABLE_DEACTIVATION) {
            _body->forceActivationState(ACTIVE_TAG);
        }
        _body->setDeactivationTime(0.0F);
    }
    _body->updateInertiaTensor();
}

void Rigidbody::ApplyDamping() {
    if (_body) {
        _body->setDamping(PhysicsTuning::BulletDamping(_drag), PhysicsTuning::BulletDamping(_angularDrag));
    }
}

// setGravity takes an acceleration and multiplies it by the body's mass, so the mass must be set
// first. The flag stops Bullet from putting the world's gravity back when the body is added again.
void Rigidbody::ApplyGravity() {
    if (!_body) {
        return;
    }
    if (_useGravity) {
        _body->setFlags(_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(Detail::ToBullet(_world->Gravity()));
    } else {
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
}

// Scales continuous collision to the thinnest side of the unrotated bounds: 2 by 0.5 by 1 gives
// 0.5. A motion threshold of zero switches it off, as happens without colliders or when the bounds
// are infinite or flat.
void Rigidbody::ApplyContinuousCollision() {
    if (_colliders.empty()) {
        _body->setCcdMotionThreshold(0.0F);
        _body->setCcdSweptSphereRadius(0.0F);
        return;
    }
    btVector3 low;
    btVector3 high;
    _shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    const float smallest = std::min({extent.x(), extent.y(), extent.z()});
    if (!std::isfinite(smallest) || smallest <= 0.0F) {
        _body->setCcdMotionThreshold(0.0F);
        _body->setCcdSweptSphereRadius(0.0F);
        return;
    }
    _body->setCcdMotionThreshold(smallest * PhysicsTuning::CcdMotionThresholdFactor);
    _body->setCcdSweptSphereRadius(smallest * PhysicsTuning::CcdSweptSphereFactor);
}

void Rigidbody::TeleportToTransform() {
    const Transform& transform = GetTransform();
    _syncedPosition = transform.Position();
    _syncedRotation = transform.Rotation();
    const btTransform pose = Detail::ToBullet(_syncedPosition, _syncedRotation);
    _body->setWorldTransform(pose);
    // Bullet derives the pose it reports to the motion state from the interpolation pose; left
    // behind, it could write the old place back over the teleport.
    _body->setInterpolationWorldTransform(pose);
    _body->activate(true);
    _world->Dynamics().updateSingleAabb(_body.get());
}

void Rigidbody::OnColliderChanged() {
    RebuildShape(nullptr);
}

void Rigidbody::OnColliderRemoved(Collider& collider) {
    const GameObject& object = GetGameObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) {
        // The whole object is going: this body is disabled next, no shape is worth building for it.
        DestroyBody();
        return;
    }
    // The collider is named explicitly so that BuildShape skips it even if it still counts as
    // enabled.
    RebuildShape(&collider);
}

void Rigidbody::OnColliderDestroyed() {
    // Mid-destruction the object's component list cannot be walked: drop the body, it is rebuilt on enable.
    DestroyBody();
}

void Rigidbody::WriteBack(const Vector3& position, const Quaternion& rotation) {
    Transform& transform = GetTransform();
    transform.SetPositionAndRotation(position, rotation);
    // Read back rather than copied from the arguments, so any rounding inside the transform is not
    // mistaken for a teleport by the exact comparison in SyncFromTransform.
    _syncedPosition = transform.Position();
    _syncedRotation = transform.Rotation();
}

// With a compound of two, parts 0 and 1 give its colliders, and -1 or 2 gives null. Without a
// compound the part is ignored.
Collider* Rigidbody::ColliderOfPart(int part) const {
    if (_colliders.empty()) {
        return nullptr;
    }
    if (!_compound) {
        return _colliders.front();
    }
    return part >= 0 && static_cast<std::size_t>(part) < _colliders.size()
               ? _colliders[static_cast<std::size_t>(part)]
               : nullptr;
}

} // namespace Engine
