#include "game/UIManagement/UIWindows/Factory/WindowsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/resources/Resources.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <stdexcept>

namespace UIManagement::UIWindows::Factory {

WindowsFactory::WindowsFactory(Services::ServicePtr<IUIRootFactory> uiRootFactory,
                               std::unique_ptr<Animations::IOpenCloseAnimationsFactory> animationsFactory,
                               Infrastructure::SceneLoader& sceneLoader,
                               States::GameStateMachine& gameStateMachine, Services::AllServices& allServices,
                               Infrastructure::ICoroutineRunner& coroutineRunner)
    : _animationsFactory(std::move(animationsFactory)), _sceneLoader(sceneLoader),
      _gameStateMachine(gameStateMachine), _allServices(allServices), _coroutineRunner(coroutineRunner),
      _uiRootFactory(uiRootFactory) {}

void WindowsFactory::Initialization() {
    if (_startInit) {
        return;
    }
    LoadWindows().Forget();
}

Engine::Task<> WindowsFactory::LoadWindows() {
    _startInit = true;
    Engine::Debug::Log("Start windows factory");
    const auto data = co_await Engine::Resources::LoadAsync<WindowsStaticData>(std::string(WindowsDataPath));
    if (!data) {
        throw std::runtime_error("The window list " + std::string(WindowsDataPath) + " is missing");
    }
    for (const WindowTemplate& window : data->Windows()) {
        if (!_templates.emplace(window.windowClass, window.source).second) {
            throw std::runtime_error("Two window templates of the class " +
                                     Engine::DemangledName(window.windowClass));
        }
    }
    _isLoad = true;
    Engine::Debug::Log("Loaded windows factory");
}

void WindowsFactory::CreateWindowsRoot() {
    _windowsService->Cleanup();
    Engine::GameObject& root = Engine::GameObject::Create("WindowsFactory");
    root.GetTransform().SetParent(_uiRootFactory->UIRoot().Get(), false);
    _windowsRoot = &root.GetTransform();
}

// Windows and darkening panels are made once the window classes and the UI canvas are part of the game.
Engine::Ref<Windows::BaseWindow> WindowsFactory::CreateWindow(std::type_index window) {
    throw std::logic_error("No window of class " + Engine::DemangledName(window) +
                           " can be made in this build");
}

Engine::Ref<Windows::Darken> WindowsFactory::CreateDarken() {
    throw std::logic_error("No darkening panel can be made in this build");
}

} // namespace UIManagement::UIWindows::Factory
