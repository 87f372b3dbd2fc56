// The update phases of a frame (Start, Update, LateUpdate) in a world of 1,000 idle objects, whose components
// implement none of those hooks, against the same phases in an empty world: idle objects should cost a frame
// next to nothing. The whole headless frame (App::Step) is measured beside it, and a world where 10 of the
// 1,000 objects update, to show what those few cost.
#include "bench/BenchRatios.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Engine;

constexpr int ObjectCount = 1000;

// A component as most are: set up once, then only read by others.
class Idle : public Component {
public:
    int value = 0;

protected:
    void Awake() override { value = 1; }
};

class Busy : public Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

// A headless app holding objectCount idle objects (each a parent with a child), every busyEvery-th with a
// component that updates (0: none).
class Frames {
public:
    Frames(int objectCount, int busyEvery) {
        AppOptions options;
        options.dataDir =
            std::filesystem::temp_directory_path() /
            ("korvane-bench-frame-" + std::to_string(::getpid()) + "-" + std::to_string(++_made));
        app = std::make_unique<App>(options, std::make_unique<HeadlessPlatform>());
        for (int i = 0; i < objectCount; i += 2) {
            GameObject& parent = GameObject::Create("idle");
            parent.AddComponent<Idle>();
            GameObject& child = GameObject::Create("idle child");
            child.GetTransform().SetParent(&parent.GetTransform(), false);
            child.AddComponent<Idle>();
            if (busyEvery > 0 && i % busyEvery == 0) {
                parent.AddComponent<Busy>();
            }
        }
        app->Step();
    }
    ~Frames() {
        const std::filesystem::path folder = app->PersistentDataPath();
        app.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;

    void UpdatePhases() {
        World& world = app->GetWorld();
        world.RunStart();
        world.RunUpdate();
        world.RunLateUpdate();
    }

    std::unique_ptr<App> app;

private:
    static inline int _made = 0;
};

void BM_UpdatePhasesEmpty(benchmark::State& state) {
    Frames frames(0, 0);
    for (auto _ : state) {
        frames.UpdatePhases();
        benchmark::ClobberMemory();
    }
}

void BM_UpdatePhasesIdle1000(benchmark::State& state) {
    Frames frames(ObjectCount, 0);
    for (auto _ : state) {
        frames.UpdatePhases();
        benchmark::ClobberMemory();
    }
}

void BM_UpdatePhases1000Busy10(benchmark::State& state) {
    Frames frames(ObjectCount, ObjectCount / 10);
    for (auto _ : state) {
        frames.UpdatePhases();
        benchmark::ClobberMemory();
    }
}

void BM_FrameEmpty(benchmark::State& state) {
    Frames frames(0, 0);
    for (auto _ : state) {
        frames.app->Step();
        benchmark::ClobberMemory();
    }
}

void BM_FrameIdle1000(benchmark::State& state) {
    Frames frames(ObjectCount, 0);
    for (auto _ : state) {
        frames.app->Step();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_UpdatePhasesEmpty);
BENCHMARK(BM_UpdatePhasesIdle1000);
BENCHMARK(BM_UpdatePhases1000Busy10);
BENCHMARK(BM_FrameEmpty);
BENCHMARK(BM_FrameIdle1000);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithRatios(argc, argv,
                                {{"BM_UpdatePhasesIdle1000", "BM_UpdatePhasesEmpty"},
                                 {"BM_UpdatePhases1000Busy10", "BM_UpdatePhasesEmpty"},
                                 {"BM_FrameIdle1000", "BM_FrameEmpty"}});
}
