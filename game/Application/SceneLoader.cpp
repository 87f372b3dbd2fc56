/*
 * Runs each scene load as a coroutine: wait a frame, start the engine's asynchronous load, poll it
 * every frame until done, then run the callback and create the UI roots. _waitNextScene is the
 * shared state: non-null means a load is pending, which makes later requests end early and gives
 * SetAllowSceneActivation something to release.
 */
#include "game/Application/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Scenes.h"
#include "engine/tasks/Awaitables.h"
#include "game/Application/ICoroutineRunner.h"
#include "game/Services/AllServices.h"
#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"

#include <stdexcept>

namespace Infrastructure {

using Engine::Debug;

SceneLoader::SceneLoader(ICoroutineRunner& coroutineRunner, Services::AllServices& services)
    : _coroutineRunner(coroutineRunner), _services(services) {}

void SceneLoader::Load(std::string name, std::function<void()> onLoaded, bool isAutoActivate) {
    Debug::Log("Scene name " + name);
    Debug::Log("HERE start LoadScene");
    _coroutine =
        _coroutineRunner.StartCoroutine(LoadScene(std::move(name), std::move(onLoaded), isAutoActivate));
}

void SceneLoader::SetAllowSceneActivation() {
    // Without a pending operation the permission is lost, not remembered. Load creates the
    // operation a frame later at the earliest, so a call made right after Load has no effect on
    // that load.
    if (_waitNextScene) {
        _waitNextScene->SetAllowSceneActivation(true);
    }
}

Engine::Task<> SceneLoader::LoadScene(std::string name, std::function<void()> onLoaded, bool isAutoActivate) {
    co_await Engine::NextFrame();
    // Checked after the frame's wait, so of two loads requested in one frame the first to resume
    // claims _waitNextScene and the other ends here, without running its onLoaded.
    if (_waitNextScene) {
        co_return;
    }
    // A scene that is already active is not reloaded: the callback runs, but no new UI roots are
    // made.
    if (Engine::SceneManager::GetActiveScene().Name() == name) {
        CallLoaded(onLoaded);
        co_return;
    }
    Debug::Log("HERE start LoadSceneAsync");
    auto operation = Engine::SceneManager::LoadSceneAsync(name);
    if (!operation) {
        // Thrown while _waitNextScene is still null, so a scene that cannot be loaded does not
        // block later requests.
        throw std::runtime_error("Scene " + name + " cannot be loaded");
    }
    _waitNextScene = std::move(operation);
    _waitNextScene->SetAllowSceneActivation(isAutoActivate);
    while (!_waitNextScene->IsDone()) {
        co_await Engine::NextFrame();
    }
    // From here on nothing waits: the load is over whatever the callback or the UI roots do, for a load left
    // pending would drop every later one.
    const Engine::ScopeGuard loadOver([this] { _waitNextScene = nullptr; });
    Debug::Log("HERE finish LoadSceneAsync");
    // A Load requested by this callback is not dropped: it waits a frame first, and by then the
    // guard has cleared _waitNextScene.
    CallLoaded(onLoaded);
    Debug::Log("HERE start InstantiateUI");
    InstantiateUI();
    Debug::Log("HERE finish InstantiateUI");
    Debug::Log("HERE finish LoadScene");
}

// A failing callback ends only its own step: it is logged, and the scene still gets its UI roots.
void SceneLoader::CallLoaded(const std::function<void()>& onLoaded) {
    if (onLoaded) {
        Engine::LogFailures(onLoaded);
    }
}

void SceneLoader::InstantiateUI() {
    // Looked up at each load, not in the constructor, which Game runs before the state machine
    // exists.
    _uiRootFactory = _services.Single<UIManagement::UIWindows::Factory::IUIRootFactory>();
    _windowsFactory = _services.Single<UIManagement::UIWindows::Factory::IWindowsFactory>();
    _uiRootFactory->CreateUIRoot();
    _windowsFactory->CreateWindowsRoot();
}

} // namespace Infrastructure
