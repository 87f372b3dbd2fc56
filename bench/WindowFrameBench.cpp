// Frames of the render demo in a real window against a bare loop that only clears and shows a window of the
// same size, in the same run. Needs a display (a virtual one does: xvfb-run -a -s "-screen 0 1280x1024x24").
#include "app/demos/RenderDemo.h"
#include "bench/BenchRatios.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlSubsystems.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int WarmUpFrames = 30; // meshes uploaded, glyphs and sprites rasterised

fs::path ResourcesFolder() {
    std::error_code error;
    return fs::canonical("/proc/self/exe", error).parent_path().parent_path() / "resources";
}

fs::path DataFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("korvane-bench-window-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// The baseline: SDL and GL with nothing of ours, the same kind of window and context as the platform's.
void BM_BareFrame(benchmark::State& state) {
    Engine::Sdl::Subsystems sdl;
    if (!sdl.Add(SDL_INIT_VIDEO)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Engine::Sdl::WindowHandle window;
    Engine::Sdl::GlContextHandle context;
    for (const int samples : {4, 0}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window.reset(SDL_CreateWindow("Korvane bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window) {
            context.reset(SDL_GL_CreateContext(window.get()));
            if (context) {
                break;
            }
            window.reset();
        }
    }
    if (!context) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window.get(), &drawableWidth, &drawableHeight);
    for (auto _ : state) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        glViewport(0, 0, drawableWidth, drawableHeight);
        glClearColor(0.12F, 0.16F, 0.25F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window.get());
    }
}

// One frame of a running App in the window: events, the frame's phases, the render list, drawing, showing.
void RunAppFrames(benchmark::State& state, bool withDemo) {
    Engine::Logger::Instance().SetLogEnabled(false);
    Engine::SdlPlatformOptions windowOptions;
    windowOptions.windowWidth = Width;
    windowOptions.windowHeight = Height;
    windowOptions.vsync = false;
    windowOptions.paceFrames = false; // as fast as it goes
    auto platform = Engine::SdlPlatform::Create(windowOptions);
    if (!platform) {
        state.SkipWithError(platform.error().c_str());
        return;
    }
    Engine::AppOptions options;
    options.dataDir = DataFolder();
    options.resourcesDir = ResourcesFolder();
    Engine::App app(options, std::move(*platform));
    if (withDemo) {
        Demos::RenderDemo::Register(app.GetScenes());
        app.GetScenes().Load(Demos::RenderDemo::SceneName);
    }
    for (int frame = 0; frame < WarmUpFrames; ++frame) {
        app.Step();
    }
    for (auto _ : state) {
        app.Step();
    }
}

// The engine's frame around an empty scene: what the platform and the renderer cost on their own.
void BM_EmptyAppFrame(benchmark::State& state) {
    RunAppFrames(state, false);
}

void BM_RenderDemoFrame(benchmark::State& state) {
    RunAppFrames(state, true);
}

BENCHMARK(BM_BareFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmptyAppFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderDemoFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    const int code = Bench::RunWithRatios(
        argc, argv,
        {{"BM_EmptyAppFrame/min_time:2.000/real_time", "BM_BareFrame/min_time:2.000/real_time"},
         {"BM_RenderDemoFrame/min_time:2.000/real_time", "BM_BareFrame/min_time:2.000/real_time"}});
    std::error_code error;
    fs::remove_all(DataFolder(), error);
    return code;
}
