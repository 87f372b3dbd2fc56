#include "engine/physics/detail/LandingContactAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <new>

namespace Engine::Detail {

namespace {

class LandingContactFactory final : public btCollisionAlgorithmCreateFunc {
public:
    LandingContactFactory(btConvexPenetrationDepthSolver* depthSolver, int perturbations, int minimumPoints)
        : _depthSolver(depthSolver), _perturbations(perturbations), _minimumPoints(minimumPoints) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        // The dispatcher's pool hands out blocks the size of the default configuration's largest algorithm,
        // and a larger one would overrun its block.
        static_assert(sizeof(LandingContactAlgorithm) <= sizeof(btConvexConvexAlgorithm));
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(LandingContactAlgorithm));
        return new (memory) LandingContactAlgorithm(info, a, b, _depthSolver, _perturbations, _minimumPoints);
    }

private:
    btConvexPenetrationDepthSolver* _depthSolver;
    int _perturbations;
    int _minimumPoints;
};

} // namespace

LandingContactAlgorithm::LandingContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b,
                                                 btConvexPenetrationDepthSolver* depthSolver,
                                                 int perturbations, int minimumPoints)
    : btActivatingCollisionAlgorithm(info, a, b), _depthSolver(depthSolver), _perturbations(perturbations),
      _minimumPoints(minimumPoints) {}

LandingContactAlgorithm::~LandingContactAlgorithm() {
    // The searches hold the manifold without owning it.
    _landing.reset();
    _resting.reset();
    if (_manifold) {
        m_dispatcher->releaseManifold(_manifold);
    }
}

void LandingContactAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                               const btCollisionObjectWrapper* b,
                                               const btDispatcherInfo& dispatchInfo,
                                               btManifoldResult* resultOut) {
    if (!_manifold) {
        _manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        btCollisionAlgorithmConstructionInfo info(m_dispatcher, 1);
        info.m_manifold = _manifold;
        _landing = std::make_unique<btConvexConvexAlgorithm>(_manifold, info, a, b, _depthSolver,
                                                             _perturbations, _minimumPoints);
        _resting = std::make_unique<btConvexConvexAlgorithm>(_manifold, info, a, b, _depthSolver, 0, 0);
    }
    resultOut->setPersistentManifold(_manifold);
    const bool touching = _manifold->getNumContacts() > 0;
    _resting->processCollision(a, b, dispatchInfo, resultOut);
    // Only a pair that has just come into contact is searched again with perturbations: pairs that merely
    // come near each other, and pairs already resting, take the one search.
    if (!touching && _manifold->getNumContacts() > 0 && _perturbations > 0) {
        _landing->processCollision(a, b, dispatchInfo, resultOut);
    }
    // What a search that owned its manifold would do: drop the points the bodies have moved away from.
    resultOut->refreshContactPoints();
}

btScalar LandingContactAlgorithm::calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                                        const btDispatcherInfo& dispatchInfo,
                                                        btManifoldResult* resultOut) {
    // The sweep does not depend on the perturbation settings or on the manifold.
    if (!_resting) {
        btCollisionAlgorithmConstructionInfo info(m_dispatcher, 1);
        btConvexConvexAlgorithm sweep(nullptr, info, nullptr, nullptr, _depthSolver, 0, 0);
        return sweep.calculateTimeOfImpact(a, b, dispatchInfo, resultOut);
    }
    return _resting->calculateTimeOfImpact(a, b, dispatchInfo, resultOut);
}

void LandingContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold) {
        manifolds.push_back(_manifold);
    }
}

std::unique_ptr<btCollisionAlgorithmCreateFunc>
LandingContactAlgorithm::Install(btDefaultCollisionConfiguration& configuration,
                                 btCollisionDispatcher& dispatcher, int perturbations, int minimumPoints) {
    btCollisionAlgorithmCreateFunc* general = configuration.getCollisionAlgorithmCreateFunc(
        CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE);
    // A default configuration answers general convex pairs with the convex algorithm's own factory.
    auto* convex = static_cast<btConvexConvexAlgorithm::CreateFunc*>(general);
    auto factory = std::make_unique<LandingContactFactory>(convex->m_pdSolver, perturbations, minimumPoints);
    for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i) {
        for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
            if (configuration.getCollisionAlgorithmCreateFunc(i, j) == general) {
                dispatcher.registerCollisionCreateFunc(i, j, factory.get());
            }
        }
    }
    return factory;
}

} // namespace Engine::Detail
