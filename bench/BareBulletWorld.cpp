/*
 * Builds and steps a Bullet world straight through the library, with the values of the engine's
 * PhysicsTuning. Bullet keeps raw pointers to the shapes, motion states and objects it is given,
 * while the vectors here own them, so whatever is added must stay in its vector for as long as the
 * world may use it. Bodies and boxes are added first, then Step advances them; Remove ends a
 * body's part in the simulation but not its life.
 */
#include "bench/BareBulletWorld.h"

#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/detail/LandingContactAlgorithm.h"

#include <algorithm>

namespace Bench {

namespace Tuning = Engine::PhysicsTuning;

namespace {

btVector3 ToBt(const Engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

} // namespace

BareBulletWorld::BareBulletWorld() {
    // Bullet takes the number of perturbation passes and the count of contact points below which
    // it makes them; both get the same value here.
    _configuration.setConvexConvexMultipointIterations(Tuning::MultipointIterations,
                                                       Tuning::MultipointIterations);
    // The engine's contact algorithm for convex pairs: the bare world differs from ours only in what wraps
    // Bullet, not in what Bullet computes.
    _convexContacts = Engine::Detail::LandingContactAlgorithm::Install(
        _configuration, _dispatcher, Tuning::MultipointIterations, Tuning::MultipointIterations);
    _world.setGravity(btVector3(0, Tuning::Gravity, 0));
    _world.getSolverInfo().m_numIterations = Tuning::SolverIterations;
    // Bullet then refreshes the bounds of active objects alone, which suits static boxes that keep
    // the place they were added at.
    _world.setForceUpdateAllAabbs(false);
    // A global of Bullet, not a setting of this world: it holds for every Bullet world in the
    // process.
    gDeactivationTime = Tuning::DeactivationTime;
}

// The vectors are destroyed before the world, being declared after it, and the world's own
// destructor walks the objects it still lists. They are therefore taken out first. Bodies passed
// to Remove are still in the vector but no longer in the world, hence the check.
BareBulletWorld::~BareBulletWorld() {
    for (auto& object : _statics) {
        _world.removeCollisionObject(object.get());
    }
    for (auto& body : _bodies) {
        if (body->isInWorld()) {
            _world.removeRigidBody(body.get());
        }
    }
}

void BareBulletWorld::Step() {
    // With 0 as the substep limit Bullet simulates the given time in one go instead of saving it
    // up for fixed substeps, so each call is exactly one step.
    _world.stepSimulation(static_cast<btScalar>(Tuning::FixedStep), 0,
                          static_cast<btScalar>(Tuning::FixedStep));
}

void BareBulletWorld::AddStaticBox(const Engine::Vector3& center, const Engine::Vector3& size) {
    // Bullet's box takes half extents: a size of 2 x 1 x 4 becomes 1 x 0.5 x 2.
    auto shape = std::make_unique<btBoxShape>(ToBt(size * 0.5F));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    object->setFriction(Tuning::Friction);
    object->setRestitution(Tuning::Restitution);
    object->setRollingFriction(Tuning::RollingFriction);
    object->setSpinningFriction(Tuning::SpinningFriction);
    object->setActivationState(ISLAND_SLEEPING);
    // The XOR clears the static bit from the mask, so static boxes are not paired with each other.
    _world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    _shapes.push_back(std::move(shape));
    _statics.push_back(std::move(object));
}

btRigidBody& BareBulletWorld::AddConvexBody(const Engine::ConvexHull& hull, float mass,
                                            const btTransform& pose) {
    // Reads the points as floats with a stride of one Vector3, so the hull must have at least one
    // point.
    auto shape =
        std::make_unique<btConvexHullShape>(&hull.points.front().x, static_cast<int>(hull.points.size()),
                                            static_cast<int>(sizeof(Engine::Vector3)));
    // Set before the inertia and the bounds are computed, since both include the margin.
    shape->setMargin(hull.margin);
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    auto motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), shape.get(), inertia);
    info.m_friction = Tuning::Friction;
    info.m_restitution = Tuning::Restitution;
    info.m_rollingFriction = Tuning::RollingFriction;
    info.m_spinningFriction = Tuning::SpinningFriction;
    info.m_linearDamping = Tuning::BulletDamping(Tuning::Drag);
    info.m_angularDamping = Tuning::BulletDamping(Tuning::AngularDrag);
    info.m_linearSleepingThreshold = Tuning::LinearSleepThreshold;
    info.m_angularSleepingThreshold = Tuning::AngularSleepThreshold;
    info.m_additionalDamping = Tuning::CreepDamping;
    info.m_additionalDampingFactor = Tuning::CreepDampingFactor;
    // Bullet compares squared speeds here, so the threshold is squared too: 0.5 becomes 0.25.
    info.m_additionalLinearDampingThresholdSqr = Tuning::CreepLinearSpeed * Tuning::CreepLinearSpeed;
    info.m_additionalAngularDampingThresholdSqr = Tuning::CreepAngularSpeed * Tuning::CreepAngularSpeed;
    auto body = std::make_unique<btRigidBody>(info);
    btVector3 low;
    btVector3 high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    // The thinnest side decides when a fast body is swept, as it is the one that could pass
    // through something within a step. A body of 0.5 x 0.2 x 1 uses 0.2, scaled by the two
    // factors.
    const float smallest = std::min({extent.x(), extent.y(), extent.z()});
    body->setCcdMotionThreshold(smallest * Tuning::CcdMotionThresholdFactor);
    body->setCcdSweptSphereRadius(smallest * Tuning::CcdSweptSphereFactor);
    _world.addRigidBody(body.get());
    // Refers to the body on the heap, so it stays valid when the pointer moves into the vector and
    // when the vector grows, until this world is destroyed.
    btRigidBody& added = *body;
    _shapes.push_back(std::move(shape));
    _motions.push_back(std::move(motion));
    _bodies.push_back(std::move(body));
    return added;
}

void BareBulletWorld::Remove(btRigidBody& body) {
    if (!body.isInWorld()) {
        return;
    }
    // Has to run before the removal, which discards the body's manifolds and with them the record
    // of what it touched.
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = manifold.getBody0() == &body   ? manifold.getBody1()
                                         : manifold.getBody1() == &body ? manifold.getBody0()
                                                                        : nullptr;
        // A manifold can exist while the bounds merely overlap, so one without contacts wakes
        // nobody. Static neighbours are left asleep.
        if (manifold.getNumContacts() > 0 && other && !other->isStaticOrKinematicObject()) {
            const_cast<btCollisionObject*>(other)->activate(true);
        }
    }
    _world.removeRigidBody(&body);
}

} // namespace Bench
