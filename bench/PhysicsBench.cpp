// One headless frame of the game (update and physics) with a heap of 63 items, falling and at rest,
// against a bare Bullet world stepping the same bodies with the same shapes and settings.
#include "bench/BareBulletWorld.h"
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
// At the 60 frames a second implied by 90 frames for 1.5 s, this is about 6.7 s, well past the
// last landing. AtRest checks afterwards that the heap really sleeps.
constexpr int SettleFrames = 400;

// Only names the folder and does not create it. The process id keeps runs at the same time apart.
fs::path Scratch() {
    static const fs::path folder =
        fs::temp_directory_path() / ("korvane-bench-physics-" + std::to_string(::getpid()));
    return folder;
}

// The game: a headless App with the field and the items built from their components.
class GameScene {
public:
    // The app is made before the field and the items, which are built without being handed a
    // world. Both scenes take their drops from the same call with the same count.
    GameScene() : _drops(PhysicsScene::HeapDrops(ItemCount)) {
        Engine::AppOptions options;
        options.dataDir = Scratch();
        _app = std::make_unique<Engine::App>(options, std::make_unique<Engine::HeadlessPlatform>());
        PhysicsScene::BuildField();
        for (const PhysicsScene::Drop& drop : _drops) {
            // Stored in drop order, because Redrop pairs _items[i] with _drops[i].
            _items.push_back(PhysicsScene::Item(drop).GetComponent<Engine::Rigidbody>());
        }
    }

    void Step() { _app->Step(); }

    // Back to the drop poses, as game code would move them: through their transforms.
    void Redrop() {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            _items[i]->GetTransform().SetPositionAndRotation(_drops[i].position, _drops[i].rotation);
            // A new pose alone would leave the speed from the previous fall, so both velocities
            // are cleared to start each fall from rest.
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
    // Plain pointers to components that these do not own. Declared after _app, so they are gone
    // before the app is destroyed.
    std::vector<Engine::Rigidbody*> _items;
};

// Bullet's quaternion constructor takes x, y, z and then w, so the parts are passed one by one in
// that order.
btTransform ToBt(const Engine::Vector3& p, const Engine::Quaternion& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// The same simulation written directly against Bullet, as a game without our engine layer would.
class BareScene {
public:
    BareScene() : _drops(PhysicsScene::HeapDrops(ItemCount)) {
        AddField();
        for (const PhysicsScene::Drop& drop : _drops) {
            AddItem(drop);
        }
    }

    void Step() { _world.Step(); }

    // Pairs body i with drop i, so Bodies() has to hold just the items, in the order the
    // constructor added them.
    void Redrop() {
        const auto& bodies = _world.Bodies();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const btTransform pose = ToBt(_drops[i].position, _drops[i].rotation);
            bodies[i]->setWorldTransform(pose);
            // Bullet keeps the pose in several places. The interpolation pose and the motion state
            // are set along with the world transform, so none of them still holds the end of the
            // last fall.
            bodies[i]->setInterpolationWorldTransform(pose);
            bodies[i]->getMotionState()->setWorldTransform(pose);
            bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
            bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
            // Forces the body awake, since Bullet does not move a sleeping body even when its pose
            // has changed.
            bodies[i]->activate(true);
            // Refits the body's broadphase box to the new pose at once, instead of leaving it
            // around the old place until the next step.
            _world.World().updateSingleAabb(bodies[i].get());
        }
    }

    [[nodiscard]] bool AllAsleep() const {
        const auto& bodies = _world.Bodies();
        return std::all_of(bodies.begin(), bodies.end(),
                           [](const auto& b) { return b->getActivationState() == ISLAND_SLEEPING; });
    }

private:
    // Each box is centred half a thickness outside the play area, so its inner face lies on the
    // boundary: with a thickness of 1 the floor is centred at -0.5 and its top is at 0. The spans
    // add a thickness on both sides, so the boxes meet at the corners and leave no gap.
    void AddField() {
        using namespace PhysicsScene;
        const float midX = (FieldMinX + FieldMaxX) / 2.0F;
        const float midZ = (FieldMinZ + FieldMaxZ) / 2.0F;
        const float spanX = FieldMaxX - FieldMinX + 2.0F * WallThickness;
        const float spanZ = FieldMaxZ - FieldMinZ + 2.0F * WallThickness;
        const float t = WallThickness;
        _world.AddStaticBox({midX, -t / 2.0F, midZ}, {spanX, t, spanZ});
        _world.AddStaticBox({midX, WallHeight + t / 2.0F, midZ}, {spanX, t, spanZ});
        _world.AddStaticBox({FieldMinX - t / 2.0F, WallHeight / 2.0F, midZ}, {t, WallHeight, spanZ});
        _world.AddStaticBox({FieldMaxX + t / 2.0F, WallHeight / 2.0F, midZ}, {t, WallHeight, spanZ});
        _world.AddStaticBox({midX, WallHeight / 2.0F, FieldMinZ - t / 2.0F}, {spanX, WallHeight, t});
        _world.AddStaticBox({midX, WallHeight / 2.0F, FieldMaxZ + t / 2.0F}, {spanX, WallHeight, t});
    }

    // The hull is worked out anew for each item, even when shapes repeat. That happens while the
    // scene is constructed, so it is not timed.
    void AddItem(const PhysicsScene::Drop& drop) {
        const std::vector<Engine::Vector3> cloud = PhysicsScene::ItemCloud(drop.shape);
        const auto corners = Engine::ConvexHull::Compute(cloud, Tuning::MaxHullPoints, 0.0F, 0.0F).points;
        _world.AddConvexBody(Engine::ConvexHull::ForCollision(corners, Engine::Vector3(1.0F)), 1.0F,
                             ToBt(drop.position, drop.rotation));
    }

    std::vector<PhysicsScene::Drop> _drops;
    Bench::BareBulletWorld _world;
};

// Works with either scene through Step and Redrop, so both sides run the same loop. Iterations 1
// to 90 step the first fall; iteration 91 first resets the heap with the clock stopped, then steps
// as frame 0 of the next.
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
    // A heap still moving would cost contact and solver work and make the figure something other
    // than a resting frame, so the benchmark reports an error instead of a time.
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
    // Each pair sets the engine's frame beside the bare world in the same phase. The names have to
    // match the registered functions.
    const int code = Bench::RunWithRatios(
        argc, argv, {{"BM_FrameFalling", "BM_BareFalling"}, {"BM_FrameAtRest", "BM_BareAtRest"}});
    std::error_code error;
    // The scenes are locals of their benchmarks, so each app is already destroyed when its folder
    // is deleted.
    fs::remove_all(Scratch(), error);
    return code;
}
