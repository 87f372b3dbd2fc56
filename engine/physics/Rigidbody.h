#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTuning.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

namespace Detail {
class BodyLink;
class RigidbodyMotionState;
} // namespace Detail

// How AddForce and AddTorque treat their vector.
enum class ForceMode {
    Force,         // newtons (newton-metres), over the next step
    Impulse,       // a change of momentum, at once
    VelocityChange // a change of velocity, at once, whatever the mass
};

// Makes its object move under gravity, forces and contacts, with the shapes of the colliders on the same
// object. The body exists while the component is enabled in an active object; it is rebuilt when its
// colliders change. See PhysicsWorld for how poses pass between the body and its transform.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] float Mass() const { return _mass; }
    void SetMass(float mass);
    [[nodiscard]] bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // A kinematic body follows its transform, pushes dynamic bodies and is not moved by anything. Switching
    // back to dynamic keeps the pose and starts from rest.
    [[nodiscard]] bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Per second: the share of speed lost is about drag * dt each step.
    [[nodiscard]] float Drag() const { return _drag; }
    void SetDrag(float drag);
    [[nodiscard]] float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    // Ignored by kinematic bodies and while there is no body; wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    [[nodiscard]] Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    [[nodiscard]] Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    // Stops the body until something touches it or it is woken; bodies in contact with awake ones stay awake.
    void Sleep();

    // Applies what the game did to the transform now rather than before the next step.
    void SyncFromTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend class Detail::BodyLink;
    friend class Detail::RigidbodyMotionState;

    void CreateBody();
    void DestroyBody();
    // Collects the enabled colliders of the object into the body's shape, keeping its motion.
    // leaving: a collider on its way out, not to be part of the shape any more.
    void RebuildShape(const Collider* leaving);
    void BuildShape(const Collider* leaving);
    void DetachColliders();
    void ApplyMassAndMotionType();
    void ApplyDamping();
    void ApplyGravity();
    void ApplyContinuousCollision();
    void TeleportToTransform();
    void OnColliderChanged();
    void OnColliderRemoved(Collider& collider);
    void OnColliderDestroyed();
    // Called by the motion state after a step moved the body.
    void WriteBack(const Vector3& position, const Quaternion& rotation);
    [[nodiscard]] Collider* ColliderOfPart(int part) const;

    float _mass = 1.0F;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _drag = PhysicsTuning::Drag;
    float _angularDrag = PhysicsTuning::AngularDrag;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<Detail::RigidbodyMotionState> _motionState;
    std::unique_ptr<btCompoundShape> _compound; // only when the colliders are not one centred shape
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders; // the shape's parts, in child order
    btCollisionShape* _shape = nullptr;
    Vector3 _shapeScale{1.0F};
    // The pose the body and the transform last agreed on: a different transform pose means a teleport.
    Vector3 _syncedPosition{0.0F};
    Quaternion _syncedRotation = IdentityRotation();
};

} // namespace Engine
