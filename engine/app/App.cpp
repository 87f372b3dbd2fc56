#include "engine/app/App.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/TimeSpan.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

#include <cassert>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace Engine {

namespace {

App* currentApp = nullptr;

// No exception leaves a frame: what escapes a phase is logged and the frame goes on.
template <class F>
void Guarded(F&& phase) {
    LogFailures(std::forward<F>(phase));
}

std::filesystem::path ChooseDataPath(const AppOptions& options, const IPlatform& platform) {
    return options.dataDir.empty() ? platform.DefaultPersistentDataPath() : options.dataDir;
}

} // namespace

App::App(AppOptions options, std::unique_ptr<IPlatform> platform)
    : _options(std::move(options)), _platform(std::move(platform)),
      _dataPath(ChooseDataPath(_options, *_platform)), _resources(_options.resourcesDir),
      _previous(currentApp) {
    currentApp = this;
    Screen::SetSize(_platform->ScreenWidth(), _platform->ScreenHeight());
    if (_options.forceLog) {
        Logger::Instance().SetForced(true);
    }
    TimeState::SetCurrent(&_time);
    InputState::SetCurrent(&_input);
    TaskScheduler::SetCurrent(&_scheduler);
    TweenManager::SetCurrent(&_tweens);
    World::SetCurrent(&_world);
    _physics = std::make_unique<PhysicsWorld>();
    PhysicsWorld::SetCurrent(_physics.get());
    Scenes::SetCurrent(&_scenes);
    ResourceStore::SetCurrent(&_resources);
    std::error_code error;
    std::filesystem::create_directories(_dataPath, error);
    if (error) {
        Debug::LogError("Cannot create the data folder " + _dataPath.string() + ": " + error.message());
    }
    _prefs = std::make_unique<PrefsStore>(_dataPath);
    PlayerPrefs::SetCurrent(_prefs.get());
}

App::~App() {
    // Tasks first (their frames may hold references into objects), then objects, while every service of
    // the engine still stands.
    _mainThread->Close();
    _scheduler.DestroyAllRoots();
    _world.DestroyAll();
    TweenManager::SetCurrent(nullptr);
    PlayerPrefs::SetCurrent(nullptr);
    ResourceStore::SetCurrent(nullptr);
    Scenes::SetCurrent(nullptr);
    PhysicsWorld::SetCurrent(nullptr);
    World::SetCurrent(nullptr);
    TaskScheduler::SetCurrent(nullptr);
    InputState::SetCurrent(nullptr);
    TimeState::SetCurrent(nullptr);
    currentApp = _previous;
}

App& App::Current() {
    assert(currentApp && "no App is running");
    return *currentApp;
}

App* App::TryCurrent() {
    return currentApp;
}

void App::Step() {
    if (_hasQuit) {
        return;
    }
    _time.BeginFrame(_platform->NextFrameDelta());
    Screen::SetSize(_platform->ScreenWidth(), _platform->ScreenHeight());
    AdvanceFrameClock();
    // Scene changes asked for inside the phases wait for the end of the frame: none happens under a walk.
    {
        const World::PhaseScope phase(_world);
        Guarded([this] { HandlePlatformEvents(); });
        _mainThread->Drain();
    }
    Guarded([this] { _scenes.Progress(); });
    {
        const World::PhaseScope phase(_world);
        Guarded([this] { _world.RunStart(); });
        Guarded([this] { _world.RunUpdate(); });
        Guarded([this] { _scheduler.ResumeUpdatePhase(); });
        Guarded([this] { _physics->Advance(_time.DeltaTime()); });
        RunHooks(FramePhase::Physics);
        Guarded([this] { _tweens.Update(_time.DeltaTime(), _time.UnscaledDeltaTime()); });
        RunHooks(FramePhase::Tweens);
        Guarded([this] { _world.RunLateUpdate(); });
        RunHooks(FramePhase::Render);
        Guarded([this] { _platform->Render(); });
        Guarded([this] { _scheduler.ResumeEndOfFramePhase(); });
    }
    Guarded([this] { _scenes.ApplyRequestedLoads(); });
    Guarded([this] { _world.FlushDestroyed(); });
    _platform->EndFrame(_time.TargetFrameRate());
    StartupTrace::MarkFirstFrame();
    if (_options.frames >= 0 && _time.FrameCount() >= _options.frames) {
        _quitRequested = true;
    }
    if (_quitRequested) {
        FinishQuit();
    }
}

void App::AdvanceFrameClock() {
    if (!_options.frameClock) {
        return;
    }
    try {
        _options.frameClock->Advance(TimeSpan::FromSeconds(_time.UnscaledDeltaTime()));
    } catch (const std::exception& error) {
        // The set clock ran off the end of the calendar. It stands still from now on and the frame goes on,
        // so the game keeps playing and saving.
        Debug::LogError(std::string("The wall clock stops at ") + _options.frameClock->Now().ToString() +
                        ": " + error.what());
        _options.frameClock.reset();
    }
}

int App::Run(std::function<void()> quit) {
#ifdef __EMSCRIPTEN__
    _afterQuit = std::move(quit);
    // A hidden page gets no frames until it shows again, and may be closed meanwhile unseen. One frame runs
    // at once, so the game sees its focus go (SDL's handler, registered with the window before this one, has
    // queued that) and saves while the page still can.
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* change, void* app) -> EM_BOOL {
            if (change->hidden) {
                static_cast<App*>(app)->StepInBrowser();
            }
            return EM_FALSE;
        });
    // simulate_infinite_loop: the call does not return here, so what the caller holds stays alive.
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->StepInBrowser(); }, this, 0, true);
#endif
    while (!_hasQuit) {
        Step();
    }
    if (quit) {
        quit();
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
void App::StepInBrowser() {
    if (_hasQuit) {
        return;
    }
    Step();
    if (_hasQuit) {
        emscripten_cancel_main_loop();
        if (_afterQuit) {
            std::exchange(_afterQuit, {})();
        }
    }
}
#endif

void App::HandlePlatformEvents() {
    PlatformEvents events;
    _platform->PollEvents(events);
    _input.BeginFrame();
    for (const PlatformEvents::Key& key : events.keys) {
        if (key.pressed) {
            _input.PressKey(key.key);
        } else {
            _input.ReleaseKey(key.key);
        }
    }
    if (events.pointerPosition) {
        _input.MovePointer(*events.pointerPosition);
    }
    for (const PlatformEvents::Button& button : events.buttons) {
        if (button.pressed) {
            _input.PressButton(button.button);
        } else {
            _input.ReleaseButton(button.button);
        }
    }
    if (events.touches) {
        _input.SetTouches(std::move(*events.touches));
    }
    if (events.acceleration) {
        _input.SetAcceleration(*events.acceleration);
    }
    _input.Scroll(events.scroll);
    for (const bool hasFocus : events.focusChanges) {
        if (hasFocus == _focused) {
            continue;
        }
        _focused = hasFocus;
        _world.BroadcastApplicationFocus(hasFocus);
        focusChanged.Raise(hasFocus);
    }
    if (events.quitRequested) {
        _quitRequested = true;
    }
}

void App::RunHooks(FramePhase phase) {
    if (const auto it = _hooks.find(phase); it != _hooks.end()) {
        Guarded([&it] { it->second.Raise(); });
    }
}

void App::FinishQuit() {
    Guarded([this] { _world.BroadcastApplicationQuit(); });
    Guarded([this] { quitting.Raise(); });
    _hasQuit = true;
}

} // namespace Engine
