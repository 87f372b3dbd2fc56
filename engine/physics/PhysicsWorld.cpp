#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyLink.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/LandingContactAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

PhysicsWorld* currentPhysics = nullptr;

// Frame times are sums of doubles: a step is due when the time is within this of it.
constexpr double StepTolerance = PhysicsTuning::FixedStep * 1e-6;

// The nearest hit among objects whose layer is in the mask. The layer is tested on the broadphase proxy,
// before the shape is: an object on another layer can neither be returned nor hide what is behind it.
class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), _layerMask(static_cast<std::uint32_t>(layerMask)) {
        // The GJK cast gives exact points and normals on hulls; the default one only approximates them.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    [[nodiscard]] bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const GameObject* owner = object ? Detail::BodyLink::GameObjectOf(*object) : nullptr;
        return owner && ((_layerMask >> static_cast<unsigned>(owner->Layer())) & 1U) != 0 &&
               EntersBeforeClosestHit(*proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet calls this only for a hit nearer than the best so far; the shape info lives for this call.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int part = -1;

private:
    // The broadphase visits the bounds along the ray in no order: whatever the ray enters only beyond the
    // nearest hit so far cannot be nearer, and is not tested against its shape.
    [[nodiscard]] bool EntersBeforeClosestHit(const btBroadphaseProxy& proxy) const {
        btScalar enter = 0.0F;
        btScalar leave = m_closestHitFraction;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar from = m_rayFromWorld[axis];
            const btScalar along = m_rayToWorld[axis] - from;
            const btScalar low = proxy.m_aabbMin[axis];
            const btScalar high = proxy.m_aabbMax[axis];
            if (std::abs(along) < SIMD_EPSILON) {
                if (from < low || from > high) {
                    return false;
                }
                continue;
            }
            const btScalar t0 = (low - from) / along;
            const btScalar t1 = (high - from) / along;
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
            if (enter > leave) {
                return false;
            }
        }
        return true;
    }

    std::uint32_t _layerMask;
};

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
    // The pools of contact manifolds and pair algorithms are filled in advance, so each costs its whole
    // size in memory. Bullet's default of 4096 of each is 4.4 MB; the fullest level touches about a hundred
    // pairs at once, and a pair beyond the pool is allocated on its own, so a smaller pool is only memory.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    auto configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    // A face landing flat on a face: one contact point per step would tip it over; perturbing the pair
    // finds the whole face's contacts in the first step.
    configuration->setConvexConvexMultipointIterations(PhysicsTuning::MultipointIterations,
                                                       PhysicsTuning::MultipointIterations);
    return configuration;
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(MakeConfiguration()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _convexContacts(Detail::LandingContactAlgorithm::Install(*_configuration, *_dispatcher,
                                                               PhysicsTuning::MultipointIterations,
                                                               PhysicsTuning::MultipointIterations)),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get())),
      _gravity(0.0F, PhysicsTuning::Gravity, 0.0F) {
    _dynamics->setGravity(Detail::ToBullet(_gravity));
    _dynamics->getSolverInfo().m_numIterations = PhysicsTuning::SolverIterations;
    // Sleeping bodies keep their bounds; whatever moves one (a teleport, a push) wakes it first.
    _dynamics->setForceUpdateAllAabbs(false);
    // Bullet keeps the sleep delay in a global; there is one simulation per process.
    gDeactivationTime = PhysicsTuning::DeactivationTime;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; any still here must not keep pointers into a dead world.
    while (!_bodies.empty()) {
        _bodies.back()->DestroyBody();
    }
    while (!_staticColliders.empty()) {
        _staticColliders.back()->RemoveStatic();
    }
    if (currentPhysics == this) {
        currentPhysics = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    assert(currentPhysics && "no App is running");
    return *currentPhysics;
}

PhysicsWorld* PhysicsWorld::TryCurrent() {
    return currentPhysics;
}

void PhysicsWorld::SetCurrent(PhysicsWorld* world) {
    currentPhysics = world;
}

void PhysicsWorld::Advance(double scaledDeltaTime) {
    _pendingTime += std::max(scaledDeltaTime, 0.0);
    int steps = 0;
    while (_pendingTime + StepTolerance >= PhysicsTuning::FixedStep &&
           steps < PhysicsTuning::MaxStepsPerFrame) {
        SyncTransforms();
        // No substeps and no interpolation: exactly one step, and the motion states get the stepped pose.
        _dynamics->stepSimulation(static_cast<btScalar>(PhysicsTuning::FixedStep), 0,
                                  static_cast<btScalar>(PhysicsTuning::FixedStep));
        _pendingTime -= PhysicsTuning::FixedStep;
        ++_stepCount;
        ++steps;
    }
    if (_pendingTime + StepTolerance >= PhysicsTuning::FixedStep) {
        // A frame too long to catch up with: the simulation slows down instead of spiralling.
        _pendingTime = std::fmod(_pendingTime, PhysicsTuning::FixedStep);
    }
    _pendingTime = std::max(_pendingTime, 0.0);
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* body : _bodies) {
        body->SyncFromTransform();
    }
    for (Collider* collider : _staticColliders) {
        collider->SyncStatic();
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    const float length = std::min(maxDistance, PhysicsTuning::MaxRayLength);
    const float directionLength = glm::length(ray.direction);
    if (!(length > 0.0F) || !(directionLength > 0.0F)) {
        return false;
    }
    SyncTransforms();
    const Vector3 direction = ray.direction / directionLength;
    const btVector3 from = Detail::ToBullet(ray.origin);
    const btVector3 to = Detail::ToBullet(ray.origin + direction * length);
    LayerRayCallback callback(from, to, layerMask);
    _dynamics->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.m_collisionObject) {
        return false;
    }
    const btCollisionObject& object = *callback.m_collisionObject;
    hit.point = Detail::FromBullet(callback.m_hitPointWorld);
    const Vector3 normal = Detail::FromBullet(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.0F ? glm::normalize(normal) : -direction;
    hit.distance = callback.m_closestHitFraction * length;
    hit.rigidbody = Detail::BodyLink::RigidbodyOf(object);
    hit.collider = Detail::BodyLink::ColliderOf(object, callback.part);
    hit.gameObject = Detail::BodyLink::GameObjectOf(object);
    return true;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(Detail::ToBullet(gravity));
    // Bullet only updates awake bodies; sleeping ones would keep the old pull and never notice.
    for (Rigidbody* body : _bodies) {
        body->ApplyGravity();
        body->WakeUp();
    }
}

// The manifolds hold their bodies by pointer, and a step's predictive contacts stay with the dispatcher until
// the next step, even once one of their bodies has left the world and been freed (items destroyed together,
// the whole scene at a quit): only a body still in the world is looked at.
void PhysicsWorld::WakeTouching(const btCollisionObject& leaving) const {
    btDispatcher& dispatcher = *_dynamics->getDispatcher();
    const btCollisionObjectArray& inWorld = _dynamics->getCollisionObjectArray();
    const auto isInWorld = [&inWorld](const btCollisionObject* object) {
        return inWorld.findLinearSearch(const_cast<btCollisionObject*>(object)) < inWorld.size();
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        const btCollisionObject* other = manifold.getBody0() == &leaving   ? manifold.getBody1()
                                         : manifold.getBody1() == &leaving ? manifold.getBody0()
                                                                           : nullptr;
        if (other && isInWorld(other) && !other->isStaticOrKinematicObject()) {
            // Bullet hands out its objects as const in the manifold; they are the world's own.
            const_cast<btCollisionObject*>(other)->activate(true);
        }
    }
}

int PhysicsWorld::ObjectCount() const {
    return _dynamics->getNumCollisionObjects();
}

void PhysicsWorld::Register(Rigidbody& body) {
    _bodies.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase(_bodies, &body);
}

void PhysicsWorld::Register(Collider& collider) {
    _staticColliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    std::erase(_staticColliders, &collider);
}

} // namespace Engine
