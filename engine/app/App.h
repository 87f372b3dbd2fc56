#pragma once

#include "engine/app/MainThreadQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/IPlatform.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace Engine {

class PrefsStore;
class ManualClock;
class PhysicsWorld;

// Points in the frame where facilities that live outside the core (physics, tweens) do their work.
enum class FramePhase { Physics, Tweens, Render };

struct AppOptions {
    std::filesystem::path dataDir;           // empty: the platform's default folder
    std::filesystem::path resourcesDir;      // the packaged resources
    std::int64_t frames = -1;                // quit after this many frames; -1: run until told to quit
    bool forceLog = false;                   // keep the log on even when the game switches it off
    std::shared_ptr<ManualClock> frameClock; // a set wall clock that advances with each frame's real time
};

// One running game: owns the world, the frame clock, the scheduler of tasks, the scenes, the resources and
// the preferences, and steps them frame by frame in a fixed order:
// platform events, work posted from other threads, scene loading, Start, Update, update-phase tasks, physics,
// tweens, LateUpdate, render, end-of-frame tasks, scene changes asked for during the frame, destruction of
// destroyed objects.
class App {
public:
    App(AppOptions options, std::unique_ptr<IPlatform> platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static App* TryCurrent();

    // Runs one frame.
    void Step();
    // Runs frames until the game quits, then `quit`; returns the exit code. In the browser the frames run
    // from its event loop and this never returns (the caller's frame stays alive); `quit` still runs after
    // the last.
    int Run(std::function<void()> quit = {});
    // Ends the game after the current frame, with the quit notification.
    void Quit() { _quitRequested = true; }
    [[nodiscard]] bool HasQuit() const { return _hasQuit; }
    [[nodiscard]] bool IsFocused() const { return _focused; }

    [[nodiscard]] World& GetWorld() { return _world; }
    [[nodiscard]] TimeState& GetTime() { return _time; }
    [[nodiscard]] InputState& GetInput() { return _input; }
    [[nodiscard]] TaskScheduler& Scheduler() { return _scheduler; }
    [[nodiscard]] TweenManager& GetTweens() { return _tweens; }
    [[nodiscard]] Scenes& GetScenes() { return _scenes; }
    [[nodiscard]] ResourceStore& GetResources() { return _resources; }
    [[nodiscard]] PrefsStore& Prefs() { return *_prefs; }
    [[nodiscard]] PhysicsWorld& GetPhysics() { return *_physics; }
    [[nodiscard]] IPlatform& Platform() { return *_platform; }
    [[nodiscard]] const std::filesystem::path& PersistentDataPath() const { return _dataPath; }
    // Where other threads post work for the game's thread; hold it by shared_ptr from a worker.
    [[nodiscard]] const std::shared_ptr<MainThreadQueue>& MainThread() const { return _mainThread; }

    [[nodiscard]] Subscription AddHook(FramePhase phase, std::function<void()> hook) {
        return _hooks[phase].Subscribe(std::move(hook));
    }

    Event<bool> focusChanged;
    Event<> quitting;

private:
    void AdvanceFrameClock();
#ifdef __EMSCRIPTEN__
    // A frame run by the browser's loop (or at once, as the page hides); the last one ends the loop.
    void StepInBrowser();
#endif
    void HandlePlatformEvents();
    void RunHooks(FramePhase phase);
    void FinishQuit();

    AppOptions _options;
    std::unique_ptr<IPlatform> _platform;
    std::filesystem::path _dataPath;
    TimeState _time;
    InputState _input;
    TaskScheduler _scheduler{_time};
    TweenManager _tweens;
    // Before the world: bodies leave the simulation as their objects are destroyed.
    std::unique_ptr<PhysicsWorld> _physics;
    World _world;
    Scenes _scenes{_world};
    ResourceStore _resources;
    std::unique_ptr<PrefsStore> _prefs;
    std::map<FramePhase, Event<>> _hooks;
    std::shared_ptr<MainThreadQueue> _mainThread = std::make_shared<MainThreadQueue>();
    bool _quitRequested = false;
    bool _hasQuit = false;
    std::function<void()> _afterQuit; // the browser's: what Run does once the last frame has run
    bool _focused = true;
    App* _previous = nullptr;
};

} // namespace Engine
