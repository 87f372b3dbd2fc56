#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ConvexHull.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace Bench {

// A Bullet world written directly against the library, set up with the engine's tuning, that the physics
// benchmarks measure the engine against. It owns its shapes, static boxes and bodies.
class BareBulletWorld {
public:
    BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;
    ~BareBulletWorld();

    // One fixed step, with no substeps and no interpolation, as the engine steps.
    void Step();

    // A static box, asleep as the engine's static colliders are: a sleeping body against it costs no narrow
    // phase.
    void AddStaticBox(const Engine::Vector3& center, const Engine::Vector3& size);
    // A dynamic convex body with the engine's material, damping, sleeping and sweep settings.
    btRigidBody& AddConvexBody(const Engine::ConvexHull& hull, float mass, const btTransform& pose);
    // Takes the body out of the simulation as the engine does: whatever touched it wakes.
    void Remove(btRigidBody& body);

    [[nodiscard]] btDiscreteDynamicsWorld& World() { return _world; }
    [[nodiscard]] const std::vector<std::unique_ptr<btRigidBody>>& Bodies() const { return _bodies; }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    std::unique_ptr<btCollisionAlgorithmCreateFunc> _convexContacts;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<std::unique_ptr<btMotionState>> _motions;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

} // namespace Bench
