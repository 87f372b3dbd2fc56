// One headless frame of the game (update and physics) with a heap of 63 items, falling and at rest,
// against a bare Bullet world stepping the same bodies with the same shapes and settings.
#include "bench/BenchRatios.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace Tuning = Engine::PhysicsTuning;

constexpr int ItemCount = 63;
// The highest item lands after about 1.35 s; the fall is measured over its first 1.5 s, then dropped again.
constexpr int FallFrames = 90;
constexpr int SettleFrames = 400;

fs::path Scratch() {
    static const fs::path folder =
        fs::temp_directory_path() / ("korvane-bench-physics-" + std::to_string(::getpid()));
    return folder;
}

// The game: a headless App with the field and the items built from their components.
class GameScene {
public:
    GameScene() : _drops(PhysicsScene::HeapDrops(ItemCount)) {
        Engine::AppOptions options;
        options.dataDir = Scratch();
        _app = std::make_unique<Engine::App>(options, std::make_unique<Engine::HeadlessPlatform>());
        PhysicsScene::BuildField();
        for (const PhysicsScene::Drop& drop : _drops) {
            _items.push_back(PhysicsScene::Item(drop).GetComponent<Engine::Rigidbody>());
        }
    }

    void Step() { _app->Step(); }

    // Back to the drop poses, as game code would move them: through their transforms.
    void Redrop() {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            _items[i]->GetTransform().SetPositionAndRotation(_drops[i].position, _drops[i].rotation);
            _items[i]->SetVelocity(Engine::Vector3(0.0F));
            _items[i]->SetAngularVelocity(Engine::Vector3(0.0F));
        }
    }

    [[nodiscard]] bool AllAsleep() const {
        return std::all_of(_items.begin(), _items.end(),
                           [](const Engine::Rigidbody* b) { return b->IsSleeping(); });
    }

private:
    std::vector<PhysicsScene::Drop> _drops;
    std::unique_ptr<Engine::App> _app;
    std::vector<Engine::Rigidbody*> _items;
};

btVector3 ToBt(const Engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

btTransform ToBt(const Engine::Vector3& p, const Engine::Quaternion& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p));
}

// The same simulation written directly against Bullet, as a game without our engine layer would.
class BareScene {
public:
    BareScene() : _drops(PhysicsScene::HeapDrops(ItemCount)) {
        _configuration.setConvexConvexMultipointIterations(Tuning::MultipointIterations,
                                                           Tuning::MultipointIterations);
        _world.setGravity(btVector3(0, Tuning::Gravity, 0));
        _world.getSolverInfo().m_numIterations = Tuning::SolverIterations;
        _world.setForceUpdateAllAabbs(false);
        gDeactivationTime = Tuning::DeactivationTime;
        AddField();
        for (const PhysicsScene::Drop& drop : _drops) {
            AddItem(drop);
        }
    }

    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    ~BareScene() {
        for (auto& object : _statics) {
            _world.removeCollisionObject(object.get());
        }
        for (auto& body : _bodies) {
            _world.removeRigidBody(body.get());
        }
    }

    void Step() {
        _world.stepSimulation(static_cast<btScalar>(Tuning::FixedStep), 0,
                              static_cast<btScalar>(Tuning::FixedStep));
    }

    void Redrop() {
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            const btTransform pose = ToBt(_drops[i].position, _drops[i].rotation);
            _bodies[i]->setWorldTransform(pose);
            _bodies[i]->setInterpolationWorldTransform(pose);
            _bodies[i]->getMotionState()->setWorldTransform(pose);
            _bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
            _bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
            _bodies[i]->activate(true);
            _world.updateSingleAabb(_bodies[i].get());
        }
    }

    [[nodiscard]] bool AllAsleep() const {
        return std::all_of(_bodies.begin(), _bodies.end(),
                           [](const auto& b) { return b->getActivationState() == ISLAND_SLEEPING; });
    }

private:
    void AddStaticBox(const Engine::Vector3& center, const Engine::Vector3& size) {
        auto shape = std::make_unique<btBoxShape>(ToBt(size * 0.5F));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(ToBt(center, Engine::IdentityRotation()));
        object->setFriction(Tuning::Friction);
        object->setRestitution(Tuning::Restitution);
        object->setRollingFriction(Tuning::RollingFriction);
        object->setSpinningFriction(Tuning::SpinningFriction);
        object->setActivationState(ISLAND_SLEEPING);
        _world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        _shapes.push_back(std::move(shape));
        _statics.push_back(std::move(object));
    }

    void AddField() {
        using namespace PhysicsScene;
        const float midX = (FieldMinX + FieldMaxX) / 2.0F;
        const float midZ = (FieldMinZ + FieldMaxZ) / 2.0F;
        const float spanX = FieldMaxX - FieldMinX + 2.0F * WallThickness;
        const float spanZ = FieldMaxZ - FieldMinZ + 2.0F * WallThickness;
        const float t = WallThickness;
        AddStaticBox({midX, -t / 2.0F, midZ}, {spanX, t, spanZ});
        AddStaticBox({midX, WallHeight + t / 2.0F, midZ}, {spanX, t, spanZ});
        AddStaticBox({FieldMinX - t / 2.0F, WallHeight / 2.0F, midZ}, {t, WallHeight, spanZ});
        AddStaticBox({FieldMaxX + t / 2.0F, WallHeight / 2.0F, midZ}, {t, WallHeight, spanZ});
        AddStaticBox({midX, WallHeight / 2.0F, FieldMinZ - t / 2.0F}, {spanX, WallHeight, t});
        AddStaticBox({midX, WallHeight / 2.0F, FieldMaxZ + t / 2.0F}, {spanX, WallHeight, t});
    }

    void AddItem(const PhysicsScene::Drop& drop) {
        const std::vector<Engine::Vector3> cloud = PhysicsScene::ItemCloud(drop.shape);
        const auto corners = Engine::ConvexHull::Compute(cloud, Tuning::MaxHullPoints, 0.0F, 0.0F).points;
        const Engine::ConvexHull hull = Engine::ConvexHull::ForCollision(corners, Engine::Vector3(1.0F));
        auto shape =
            std::make_unique<btConvexHullShape>(&hull.points.front().x, static_cast<int>(hull.points.size()),
                                                static_cast<int>(sizeof(Engine::Vector3)));
        shape->setMargin(hull.margin);
        btVector3 inertia;
        shape->calculateLocalInertia(1.0F, inertia);
        auto motion = std::make_unique<btDefaultMotionState>(ToBt(drop.position, drop.rotation));
        btRigidBody::btRigidBodyConstructionInfo info(1.0F, motion.get(), shape.get(), inertia);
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
        info.m_additionalLinearDampingThresholdSqr = Tuning::CreepLinearSpeed * Tuning::CreepLinearSpeed;
        info.m_additionalAngularDampingThresholdSqr = Tuning::CreepAngularSpeed * Tuning::CreepAngularSpeed;
        auto body = std::make_unique<btRigidBody>(info);
        btVector3 low;
        btVector3 high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        body->setCcdMotionThreshold(smallest * Tuning::CcdMotionThresholdFactor);
        body->setCcdSweptSphereRadius(smallest * Tuning::CcdSweptSphereFactor);
        _world.addRigidBody(body.get());
        _shapes.push_back(std::move(shape));
        _motions.push_back(std::move(motion));
        _bodies.push_back(std::move(body));
    }

    std::vector<PhysicsScene::Drop> _drops;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<std::unique_ptr<btMotionState>> _motions;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

template <class Scene>
void Falling(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        if (frame == FallFrames) {
            state.PauseTiming();
            scene.Redrop();
            frame = 0;
            state.ResumeTiming();
        }
        scene.Step();
        ++frame;
    }
}

template <class Scene>
void AtRest(benchmark::State& state) {
    Scene scene;
    for (int frame = 0; frame < SettleFrames; ++frame) {
        scene.Step();
    }
    if (!scene.AllAsleep()) {
        state.SkipWithError("the heap did not fall asleep");
        return;
    }
    for (auto _ : state) {
        scene.Step();
    }
}

void BM_FrameFalling(benchmark::State& s) {
    Falling<GameScene>(s);
}
void BM_BareFalling(benchmark::State& s) {
    Falling<BareScene>(s);
}
void BM_FrameAtRest(benchmark::State& s) {
    AtRest<GameScene>(s);
}
void BM_BareAtRest(benchmark::State& s) {
    AtRest<BareScene>(s);
}

BENCHMARK(BM_FrameFalling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFalling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAtRest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const int code = Bench::RunWithRatios(
        argc, argv, {{"BM_FrameFalling", "BM_BareFalling"}, {"BM_FrameAtRest", "BM_BareAtRest"}});
    std::error_code error;
    fs::remove_all(Scratch(), error);
    return code;
}
