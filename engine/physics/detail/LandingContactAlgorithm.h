#pragma once

// Contacts between two convex shapes, found with perturbed searches only when the pair first touches; for
// engine/physics sources and the benchmarks' bare world only.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <memory>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btConvexConvexAlgorithm;
class btConvexPenetrationDepthSolver;
class btPersistentManifold;

namespace Engine::Detail {

// A face landing flat on a face needs its whole contact patch in the step it lands, or one contact point
// tips it over: that step also runs the perturbed searches. Afterwards the pair's manifold keeps those
// points and gains one per step as usual. So a resting pair costs one search per step, and so does a pair
// whose bounds overlap without touching, where perturbing every step would cost one search more per
// perturbation; round items, which only ever touch at a point, would pay that for as long as they rest.
class LandingContactAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    LandingContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                            btConvexPenetrationDepthSolver* depthSolver, int perturbations,
                            int minimumPoints);
    ~LandingContactAlgorithm() override;
    LandingContactAlgorithm(const LandingContactAlgorithm&) = delete;
    LandingContactAlgorithm& operator=(const LandingContactAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                   const btDispatcherInfo& dispatchInfo,
                                   btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes every pair of convex shapes that a default configuration gives its general convex algorithm use
    // this one instead, with these perturbation settings. The returned factory must outlive the
    // dispatcher's pairs.
    [[nodiscard]] static std::unique_ptr<btCollisionAlgorithmCreateFunc>
    Install(btDefaultCollisionConfiguration& configuration, btCollisionDispatcher& dispatcher,
            int perturbations, int minimumPoints);

private:
    // The pair's one manifold, shared by both searches; made at the first contact test.
    btPersistentManifold* _manifold = nullptr;
    btConvexPenetrationDepthSolver* _depthSolver;
    int _perturbations;
    int _minimumPoints;
    std::unique_ptr<btConvexConvexAlgorithm> _landing;
    std::unique_ptr<btConvexConvexAlgorithm> _resting;
};

} // namespace Engine::Detail
