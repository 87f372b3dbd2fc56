#pragma once

#include "engine/scene/AsyncOperation.h"
#include "engine/tasks/Task.h"
#include "game/Services/ServicePtr.h"

#include <functional>
#include <memory>
#include <string>

namespace Services {
class AllServices;
}
namespace UIManagement::UIWindows::Factory {
class IUIRootFactory;
class IWindowsFactory;
} // namespace UIManagement::UIWindows::Factory

namespace Infrastructure {

class ICoroutineRunner;

// Loads one scene at a time, with activation now or held back until SetAllowSceneActivation(), and gives
// every loaded scene a fresh UI root and windows root.
class SceneLoader {
public:
    SceneLoader(ICoroutineRunner& coroutineRunner, Services::AllServices& services);

    // Starts loading on the next frame and returns at once; onLoaded runs once the scene is active, before
    // its UI roots are made. A request made while another load is pending is dropped. A callback that fails
    // is logged and ends only itself: the UI roots are made and later loads go on.
    void Load(std::string name, std::function<void()> onLoaded = {}, bool isAutoActivate = true);
    // Lets a load that waits for permission finish.
    void SetAllowSceneActivation();

    [[nodiscard]] bool IsLoadPending() const { return _waitNextScene != nullptr; }

private:
    Engine::Task<> LoadScene(std::string name, std::function<void()> onLoaded, bool isAutoActivate);
    static void CallLoaded(const std::function<void()>& onLoaded);
    void InstantiateUI();

    ICoroutineRunner& _coroutineRunner;
    Services::AllServices& _services;
    Services::ServicePtr<UIManagement::UIWindows::Factory::IUIRootFactory> _uiRootFactory;
    Services::ServicePtr<UIManagement::UIWindows::Factory::IWindowsFactory> _windowsFactory;
    std::shared_ptr<Engine::AsyncOperation> _waitNextScene;
    Engine::CoroutineHandle _coroutine;
};

} // namespace Infrastructure
