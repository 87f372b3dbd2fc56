#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace Engine {

class Collider;
class Rigidbody;

// The simulation of one App: owns the Bullet world and everything it needs, and steps it in fixed steps.
//
// Poses between the game and the simulation, one rule for each kind of object:
// - a dynamic body writes its pose to its transform after every step it moved in; if game code changed the
//   transform's world position or rotation since then (a teleport), the body is moved there before the next
//   step (and before any ray cast), keeping its velocity;
// - a kinematic body takes its pose from its transform before every step, and pushes what it meets;
// - a static collider (no rigid body) is moved when its transform was moved.
// A collider also follows its transform's lossy scale, checked at the same moments.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static PhysicsWorld* TryCurrent();
    static void SetCurrent(PhysicsWorld* world);

    // Runs the fixed steps that scaled frame time has made due, at most PhysicsTuning::MaxStepsPerFrame;
    // less than a step carries over to the next frame, more than the cap is dropped.
    void Advance(double scaledDeltaTime);
    // Applies the poses and scales the game set since the last step (see the rules above).
    void SyncTransforms();

    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);

    [[nodiscard]] Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);

    // Fixed steps taken since the world began.
    [[nodiscard]] std::int64_t StepCount() const { return _stepCount; }
    // Bullet objects in the simulation: bodies and static colliders.
    [[nodiscard]] int ObjectCount() const;

    // For the physics components only.
    [[nodiscard]] btDiscreteDynamicsWorld& Dynamics() const { return *_dynamics; }
    // Wakes the bodies in contact with one about to leave the simulation (or to lose its shape), so that
    // what rested on it falls instead of hanging asleep in the air.
    void WakeTouching(const btCollisionObject& leaving) const;

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    // Declared in the order Bullet needs them built; they are torn down in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> _convexContacts;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;

    // Components whose Bullet objects are in the world; they leave it before they go.
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _staticColliders;
    Vector3 _gravity;
    double _pendingTime = 0.0;
    std::int64_t _stepCount = 0;
};

} // namespace Engine
