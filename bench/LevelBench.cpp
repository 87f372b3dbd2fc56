// The game's level, headless. BM_LevelFrame: one frame of a level of 20 kinds (60 items) at rest while the
// bot taps an item every 10 frames, against BM_BareLevelStep: a bare Bullet world of the same bodies (their
// hulls, scales, poses and settings, taken from the level at rest) stepping once, each body taken away at the
// step at which the bot's tap took its item off the field. Every pass of BM_LevelFrame is the level's first
// run in a freshly launched game with a fixed seed, and the bare world replays every pass that was measured,
// so both sides cover the same play. BM_LevelFallFrame: one frame of the same level from its start, while its
// items spawn and fall onto the heap, for the frames it takes to come to rest, no taps; against
// BM_BareFallStep: the bare world of the same field receiving each body with the pose and at the frame at
// which the level spawned it, stepping once. BM_BotLevel/pace/level: the bot playing a level from its start
// to its cleared field at three paces (frames between taps), on the level of 20 kinds and on a light one,
// reported as game time over wall time ("x_real_time").
#include "bench/BareBulletWorld.h"
#include "bench/BenchRatios.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/Application/Game.h"
#include "game/Application/GameBootstrapper.h"
#include "game/Bot/Bot.h"
#include "game/Content/GameContent.h"
#include "game/Content/PlayField.h"
#include "game/Factory/IGameFactory.h"
#include "game/GameLogic/Model.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameLoopState.h"
#include "game/States/GameStateMachine.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace Tuning = Engine::PhysicsTuning;

constexpr int TwentyKindLevel = 76;
constexpr int LightLevel = 12;
constexpr int Seed = 15;
constexpr int FramesPerTap = 10;
constexpr int RestFrames = 300;

fs::path Scratch() {
    static const fs::path folder =
        fs::temp_directory_path() / ("korvane-bench-level-" + std::to_string(::getpid()));
    return folder;
}

// A body of the level as the bare world makes it again.
struct BodyCopy {
    std::vector<Engine::Vector3> corners;
    Engine::Vector3 scale;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    float mass;
};

// The game launched on a fresh folder, then sent to the level of 20 kinds, as the level map would.
class GameLevel {
public:
    GameLevel() {
        fs::remove_all(Scratch());
        Engine::AppOptions options;
        options.dataDir = Scratch();
        options.resourcesDir = KORVANE_RESOURCES_DIR;
        Engine::Logger::Instance().SetEcho(false);
        Engine::Random::InitState(Seed);
        Infrastructure::GameBootstrapper::Initialized = false;
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        _platform = platform.get();
        _app = std::make_unique<Engine::App>(options, std::move(platform));
        Content::RegisterResources(_app->GetResources());
        Content::RegisterScenes(_app->GetScenes());
        _app->GetScenes().Load("Start");
        for (int frame = 0; frame < 600 && Items() == 0; ++frame) {
            _app->Step();
        }
    }
    ~GameLevel() {
        _bot.reset();
        Services::AllServices::Container().Clear();
        _app.reset();
    }
    GameLevel(const GameLevel&) = delete;
    GameLevel& operator=(const GameLevel&) = delete;

    // The level from its start; with rest, until its heap has come to rest.
    void StartLevel(bool rest, int levelId = TwentyKindLevel) {
        _bot.reset();
        auto& services = Services::AllServices::Container();
        services.Single<Services::DataManagementService::IGlobalDatabaseService>()
            ->UserDatabase()
            .SetCurrentLevel(levelId);
        Engine::FindObjectOfType<Infrastructure::GameBootstrapper>()
            ->GetGame()
            ->StateMachine()
            .Enter<States::GameLoopState>();
        for (int frame = 0; rest && frame < RestFrames; ++frame) {
            _app->Step();
        }
    }

    void StartBot(std::int64_t framesBetweenTaps) {
        _bot = std::make_unique<Bot::Bot>(
            *_app, Bot::BotScreen([this](Engine::Vector2 point) { _platform->InjectTap(point); }), 1, _quiet,
            [] {}, framesBetweenTaps);
    }

    void Step() { _app->Step(); }
    [[nodiscard]] const Bot::Bot& Player() const { return *_bot; }

    [[nodiscard]] static int Items() {
        auto factory = Services::AllServices::Container().Single<Factory::IGameFactory>();
        if (!factory) {
            return 0;
        }
        const auto& models = factory->AllModels();
        return static_cast<int>(
            std::count_if(models.begin(), models.end(), [](const auto& m) { return bool(m); }));
    }

    // The items free on the field as bodies, and the items themselves in the same order.
    [[nodiscard]] static std::vector<BodyCopy> Bodies(std::vector<Engine::Ref<GameLogic::Model>>* items) {
        std::vector<BodyCopy> bodies;
        for (const auto& model :
             Services::AllServices::Container().Single<Factory::IGameFactory>()->AllModels()) {
            if (!model || model->parent) {
                continue;
            }
            const Engine::Transform& transform = model->GetTransform();
            const auto& collider = *model->GetGameObject().GetComponent<Engine::MeshCollider>();
            const auto& body = *model->GetGameObject().GetComponent<Engine::Rigidbody>();
            const auto corners = collider.HullPoints();
            items->emplace_back(model);
            bodies.push_back({{corners.begin(), corners.end()},
                              transform.LossyScale(),
                              transform.Position(),
                              transform.Rotation(),
                              body.Mass()});
        }
        return bodies;
    }

private:
    std::unique_ptr<Engine::App> _app;
    Engine::HeadlessPlatform* _platform = nullptr;
    std::unique_ptr<Bot::Bot> _bot;
    std::FILE* _quiet = std::fopen("/dev/null", "w");
};

// The same bodies in a Bullet world of their own, set up as the engine sets up its world and bodies.
class BareLevel {
public:
    // The field alone, for bodies added as they spawn.
    BareLevel() { AddField(); }

    explicit BareLevel(const std::vector<BodyCopy>& bodies) {
        AddField();
        for (const BodyCopy& copy : bodies) {
            Add(copy);
        }
        // New bodies start awake; the game's heap they copy has come to rest and fallen asleep.
        for (int step = 0; step < RestFrames; ++step) {
            Step();
        }
    }

    void Add(const BodyCopy& copy) {
        const btTransform pose(
            btQuaternion(copy.rotation.x, copy.rotation.y, copy.rotation.z, copy.rotation.w),
            btVector3(copy.position.x, copy.position.y, copy.position.z));
        _world.AddConvexBody(Engine::ConvexHull::ForCollision(copy.corners, copy.scale), copy.mass, pose);
    }

    void Step() { _world.Step(); }

    // As a tap takes the body's item off the field.
    void Take(std::size_t index) { _world.Remove(*_world.Bodies().at(index)); }

private:
    // The game's field: floor, walls and lid around the play area.
    void AddField() {
        using Content::PlayField;
        const float t = 1.0F;
        const float midX = (PlayField::MinX + PlayField::MaxX) / 2.0F;
        const float midZ = (PlayField::MinZ + PlayField::MaxZ) / 2.0F;
        const float spanX = PlayField::MaxX - PlayField::MinX + 2.0F * t;
        const float spanZ = PlayField::MaxZ - PlayField::MinZ + 2.0F * t;
        const float height = 14.0F;
        _world.AddStaticBox({midX, -t / 2.0F, midZ}, {spanX, t, spanZ});
        _world.AddStaticBox({midX, height + t / 2.0F, midZ}, {spanX, t, spanZ});
        _world.AddStaticBox({PlayField::MinX - t / 2.0F, height / 2.0F, midZ}, {t, height, spanZ});
        _world.AddStaticBox({PlayField::MaxX + t / 2.0F, height / 2.0F, midZ}, {t, height, spanZ});
        _world.AddStaticBox({midX, height / 2.0F, PlayField::MinZ - t / 2.0F}, {spanX, height, t});
        _world.AddStaticBox({midX, height / 2.0F, PlayField::MaxZ + t / 2.0F}, {spanX, height, t});
    }

    Bench::BareBulletWorld _world;
};

// One pass of the level as BM_LevelFrame measured it: the bodies at rest, shared by both sides of the
// comparison, and when (the frame from the bot's start) the bot's taps took each of them off the field.
struct Pass {
    std::vector<BodyCopy> bodies;
    std::vector<std::pair<int, std::size_t>> taken;
};

std::vector<Pass>& Passes() {
    static std::vector<Pass> passes;
    return passes;
}

void BM_LevelFrame(benchmark::State& state) {
    Passes().clear();
    auto level = std::make_unique<GameLevel>();
    std::vector<Engine::Ref<GameLogic::Model>> onField;
    std::vector<bool> left;
    int frame = 0;
    const auto beginPass = [&] {
        level->StartLevel(true);
        onField.clear();
        Passes().push_back({GameLevel::Bodies(&onField), {}});
        left.assign(onField.size(), false);
        frame = 0;
        level->StartBot(FramesPerTap);
    };
    beginPass();
    for (auto _ : state) {
        for (std::size_t i = 0; i < onField.size(); ++i) {
            if (!left[i] && (!onField[i] || onField[i]->parent)) {
                Passes().back().taken.emplace_back(frame, i);
                left[i] = true;
            }
        }
        // The level's frames are measured, not its win window's; a later run of the level in the same game
        // would play differently (boosters, progress), so every pass starts a freshly launched game.
        if (level->Player().Finished() || GameLevel::Items() == 0) {
            state.PauseTiming();
            if (level->Player().Failure()) {
                state.SkipWithError(level->Player().Failure()->c_str());
                state.ResumeTiming();
                break;
            }
            onField.clear();
            level.reset();
            level = std::make_unique<GameLevel>();
            beginPass();
            state.ResumeTiming();
        }
        level->Step();
        ++frame;
    }
    if (level->Player().Failure()) {
        state.SkipWithError(level->Player().Failure()->c_str());
    }
}

// The passes BM_LevelFrame measured, one after the other, each from its bodies at rest through its taps.
void BM_BareLevelStep(benchmark::State& state) {
    std::vector<const Pass*> passes;
    for (const Pass& pass : Passes()) {
        if (!pass.taken.empty()) {
            passes.push_back(&pass);
        }
    }
    if (passes.empty()) {
        state.SkipWithError("BM_LevelFrame runs first and records the level's bodies and taps");
        return;
    }
    std::size_t current = 0;
    auto bare = std::make_unique<BareLevel>(passes[current]->bodies);
    int step = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& taken = passes[current]->taken;
        for (; next < taken.size() && taken[next].first <= step; ++next) {
            bare->Take(taken[next].second);
        }
        if (next == taken.size()) {
            state.PauseTiming();
            current = (current + 1) % passes.size();
            bare = std::make_unique<BareLevel>(passes[current]->bodies);
            step = 0;
            next = 0;
            state.ResumeTiming();
        }
        bare->Step();
        ++step;
    }
}

// One fall as BM_LevelFallFrame measured it: each body with the frame (from the level's start) before which
// it appeared on the field, and its pose at the end of the frame that spawned it.
using Fall = std::vector<std::pair<int, BodyCopy>>;

std::vector<Fall>& Falls() {
    static std::vector<Fall> falls;
    return falls;
}

void BM_LevelFallFrame(benchmark::State& state) {
    Falls().clear();
    std::unique_ptr<GameLevel> level;
    int frame = RestFrames;
    int seen = 0;
    for (auto _ : state) {
        if (frame == RestFrames) {
            // Every fall is the level's first in a freshly launched game, as in BM_LevelFrame.
            state.PauseTiming();
            level.reset();
            level = std::make_unique<GameLevel>();
            level->StartLevel(false);
            Falls().emplace_back();
            frame = 0;
            seen = 0;
            state.ResumeTiming();
        }
        // Spawned items are counted every frame (a walk over some 60 handles); their bodies are copied only
        // in the frames that spawned some.
        if (const int items = GameLevel::Items(); items != seen) {
            state.PauseTiming();
            std::vector<Engine::Ref<GameLogic::Model>> onField;
            const std::vector<BodyCopy> bodies = GameLevel::Bodies(&onField);
            for (std::size_t i = static_cast<std::size_t>(seen); i < bodies.size(); ++i) {
                Falls().back().emplace_back(frame, bodies[i]);
            }
            seen = items;
            state.ResumeTiming();
        }
        level->Step();
        ++frame;
    }
    if (Falls().back().empty()) {
        Falls().pop_back();
    }
}

// The falls BM_LevelFallFrame measured, one after the other, each from the empty field for as many steps.
void BM_BareFallStep(benchmark::State& state) {
    if (Falls().empty()) {
        state.SkipWithError("BM_LevelFallFrame runs first and records the level's spawns");
        return;
    }
    std::size_t current = 0;
    auto bare = std::make_unique<BareLevel>();
    int step = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        if (step == RestFrames) {
            state.PauseTiming();
            current = (current + 1) % Falls().size();
            bare = std::make_unique<BareLevel>();
            step = 0;
            next = 0;
            state.ResumeTiming();
        }
        const Fall& fall = Falls()[current];
        for (; next < fall.size() && fall[next].first <= step; ++next) {
            bare->Add(fall[next].second);
        }
        bare->Step();
        ++step;
    }
}

// Game time over wall time of whole levels, each from its start (the items spawn and fall) to its cleared
// field.
void BM_BotLevel(benchmark::State& state) {
    GameLevel level;
    double game = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        level.StartLevel(false, static_cast<int>(state.range(1)));
        level.StartBot(state.range(0));
        for (int frame = 0; frame < 60 * 600 && !level.Player().Finished(); ++frame) {
            level.Step();
        }
        // From the level's start to its cleared field, as the bot's line counts it.
        for (const Bot::BotLevelRecord& record : level.Player().Levels()) {
            game += record.gameSeconds;
            wall += record.wallSeconds;
        }
        if (level.Player().Failure()) {
            state.SkipWithError(level.Player().Failure()->c_str());
            return;
        }
    }
    state.counters["x_real_time"] = game / wall;
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLevelStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFallFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFallStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BotLevel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->ArgsProduct({{Bot::Bot::FastestPace, 6, 10}, {TwentyKindLevel, LightLevel}});

} // namespace

int main(int argc, char** argv) {
    const int code = Bench::RunWithRatios(
        argc, argv, {{"BM_LevelFrame", "BM_BareLevelStep"}, {"BM_LevelFallFrame", "BM_BareFallStep"}});
    std::error_code error;
    fs::remove_all(Scratch(), error);
    return code;
}
