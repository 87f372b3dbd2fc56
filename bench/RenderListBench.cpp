// Gathering a frame's render list from a scene (80 meshes, a full-screen 2D pass of 100 panels) and batching
// its 2D pass, against copying the finished list: the least any frame's gathering costs.
#include "bench/BenchRatios.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayBatcher.h"
#include "engine/render/RenderList.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace Engine;

// Three benchmarks share one scene, built when TheScene is first called and kept until the process
// exits. Each calls BuildRenderList to turn the scene's world into mesh draws and 2D quads: one
// times that call itself, one times only the batcher on the gathered overlay, and one times an
// element-by-element copy. The last is the baseline that main pairs with the other two.
constexpr int Width = 1080;
constexpr int Height = 1920;

// A panel of a 10 x 10 grid over the whole screen, as a window's cells would be.
class Panel : public Component, public IDrawable2D {
public:
    explicit Panel(int index) : _index(index) {}
    // Orders cycle through 0, 1 and 2, so panels created one after another differ: panel 9 gets 0,
    // panel 10 gets 1.
    [[nodiscard]] int DrawOrder() const override { return _index % 3; }
    void Draw(DrawList2D& list) const override {
        Quad2D q;
        const float w = Width / 10.0F;
        const float h = Height / 10.0F;
        // Cells are 108 by 192, and an inset of 4 on each side leaves 100 by 184. Panel 23 is in
        // column 3, row 2, so it starts at x = 328, y = 388. The row relies on the integer
        // division happening before the cast.
        q.rect = {static_cast<float>(_index % 10) * w + 4, static_cast<float>(_index / 10) * h + 4, w - 8,
                  h - 8};
        q.color = Color::FromHex(0x3A6FD8);
        q.colorTop = Color::FromHex(0x7FB2FF);
        q.cornerRadius = 18;
        q.outlineWidth = 3;
        q.outlineColor = Color::White();
        q.shadowSoftness = 6;
        q.shadowOffset = {0, -4};
        q.shadowColor = Color{0, 0, 0, 0.4F};
        list.Add(q);
    }

private:
    int _index;
};

// The level's scene: a camera, a light, a field and 79 items (some made of a parent and a child), 100 panels.
class Scene {
public:
    // GameObject::Create is given no world, yet the benchmarks reach these objects through the
    // app's world, so the app is made first.
    Scene() {
        AppOptions options;
        // The process id keeps two runs at the same time from sharing a folder, which the
        // destructor deletes.
        options.dataDir =
            std::filesystem::temp_directory_path() / ("korvane-bench-render-" + std::to_string(::getpid()));
        app = std::make_unique<App>(options, std::make_unique<HeadlessPlatform>());
        GameObject& camera = GameObject::Create("camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 11, -7});
        camera.GetTransform().SetEulerAngles({57, 0, 0});
        camera.AddComponent<Camera>();
        GameObject::Create("sun").AddComponent<Light>();
        // All 79 items share this one mesh; only the field has its own.
        const auto item = std::make_shared<Mesh>(MeshBuilder::RoundedBox({0.7F, 0.7F, 0.7F}, 0.12F, 3));
        GameObject::Create("field").AddComponent<MeshRenderer>(
            std::make_shared<Mesh>(MeshBuilder::Box({8, 0.5F, 11})));
        for (int i = 0; i < 79; ++i) {
            GameObject& object = GameObject::Create("item");
            // Rows of nine, with x from -4 to 4. Item 78 lands at x = 2, z = 4, in a ninth row
            // that holds only seven.
            object.GetTransform().SetPosition(
                {static_cast<float>(i % 9) - 4.0F, 0.5F, static_cast<float>(i / 9) - 4.0F});
            object.GetTransform().SetEulerAngles(
                {static_cast<float>(i) * 13.0F, static_cast<float>(i) * 29.0F, 0});
            GameObject* holder = &object;
            // True for 20 of the 79 items. Only the object carrying the renderer changes, so the
            // count of renderers stays at 80.
            if (i % 4 == 0) {
                // A model whose mesh hangs under its root, as templates build them.
                GameObject& part = GameObject::Create("model");
                part.GetTransform().SetParent(&object.GetTransform(), false);
                holder = &part;
            }
            holder->AddComponent<MeshRenderer>(item, Color::FromHex(0xE84B5A));
        }
        GameObject& canvas = GameObject::Create("canvas");
        for (int i = 0; i < 100; ++i) {
            GameObject& panel = GameObject::Create("panel");
            panel.GetTransform().SetParent(&canvas.GetTransform(), false);
            panel.AddComponent<Panel>(i);
        }
        // Runs one frame here, so that its work stays out of the timed loops.
        app->Step();
    }
    ~Scene() {
        // The path must be read while the app still exists, and the app must be gone before its
        // folder is removed. The error code keeps a failed removal from throwing out of the
        // destructor.
        const std::filesystem::path folder = app->PersistentDataPath();
        app.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::unique_ptr<App> app;
};

Scene& TheScene() {
    // The library may call a benchmark function several times; the static keeps the scene from
    // being rebuilt each time.
    static Scene scene;
    return scene;
}

void BM_BuildRenderList(benchmark::State& state) {
    Scene& scene = TheScene();
    RenderList list;
    for (auto _ : state) {
        BuildRenderList(scene.app->GetWorld(), Width, Height, list);
        // Nothing in the loop reads the result, so these two calls keep the compiler from dropping
        // the work.
        benchmark::DoNotOptimize(list.meshes.data());
        benchmark::ClobberMemory();
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["quads"] = static_cast<double>(list.overlay.Quads().size());
}

void BM_BatchOverlay(benchmark::State& state) {
    RenderList list;
    // Gathered once before the loop, so only batching is timed.
    BuildRenderList(TheScene().app->GetWorld(), Width, Height, list);
    OverlayBatcher batcher;
    for (auto _ : state) {
        batcher.Build(list.overlay);
        benchmark::DoNotOptimize(batcher.Vertices().data());
        benchmark::ClobberMemory();
    }
    state.counters["batches"] = static_cast<double>(batcher.Batches().size());
}

// The bare loop: the same meshes and quads, already gathered, copied into a reused list.
void BM_CopyFinishedList(benchmark::State& state) {
    RenderList finished;
    BuildRenderList(TheScene().app->GetWorld(), Width, Height, finished);
    RenderList list;
    for (auto _ : state) {
        // Without clearing, the reused list would grow by a full frame on each iteration.
        list.meshes.clear();
        list.overlay.Clear();
        for (const MeshDraw& draw : finished.meshes) {
            list.meshes.push_back(draw);
        }
        // Quads go in through Add, as they do in Panel::Draw.
        for (const Quad2D& quad : finished.overlay.Quads()) {
            list.overlay.Add(quad);
        }
        benchmark::DoNotOptimize(list.meshes.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_BuildRenderList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchOverlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyFinishedList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // These strings must match the registered names, so renaming a benchmark means changing them
    // here too.
    return Bench::RunWithRatios(
        argc, argv,
        {{"BM_BuildRenderList", "BM_CopyFinishedList"}, {"BM_BatchOverlay", "BM_CopyFinishedList"}});
}
