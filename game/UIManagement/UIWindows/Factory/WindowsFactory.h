/*
 * Holds what window creation needs: a template map filled by one asynchronous load, and the
 * collaborators handed to new windows. Two values arrive after construction: the window service
 * through SetWindowsService and the windows root through CreateWindowsRoot. Both must be in place
 * before CreateWindow is called, and IsLoad must be true for its templates to be found.
 */
#pragma once

#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimationsFactory.h"
#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"
#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Services {
class AllServices;
}
namespace Infrastructure {
class ICoroutineRunner;
class SceneLoader;
} // namespace Infrastructure
namespace States {
class GameStateMachine;
}

namespace UIManagement::UIWindows::Factory {

// Loads the window templates once (the first Initialization starts it; later calls do nothing) and makes
// windows and darkens under the current scene's windows root.
class WindowsFactory final : public IWindowsFactory {
public:
    static constexpr std::string_view WindowsDataPath = WindowsStaticData::ResourcePath;

    WindowsFactory(Services::ServicePtr<IUIRootFactory> uiRootFactory,
                   std::unique_ptr<Animations::IOpenCloseAnimationsFactory> animationsFactory,
                   Infrastructure::SceneLoader& sceneLoader, States::GameStateMachine& gameStateMachine,
                   Services::AllServices& allServices, Infrastructure::ICoroutineRunner& coroutineRunner);

    void Initialization() override;
    [[nodiscard]] bool IsLoad() const override { return _isLoad; }
    // Has to be called before CreateWindowsRoot, which calls the service at once.
    void SetWindowsService(Services::ServicePtr<IWindowsService> windowsService) override {
        _windowsService = windowsService;
    }
    void CreateWindowsRoot() override;
    Engine::Ref<Windows::BaseWindow> CreateWindow(std::string_view window) override;
    Engine::Ref<Windows::Darken> CreateDarken() override;
    [[nodiscard]] bool HasTemplate(std::string_view window) const override {
        return _templates.find(window) != _templates.end();
    }

private:
    Engine::Task<> LoadWindows();

    // std::less<> lets find take a string_view without building a string. The shared pointers keep
    // the templates alive as long as the factory.
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> _templates;
    Services::ServicePtr<IWindowsService> _windowsService;
    // Owned here; windows are given the object but not its ownership, so it must outlive their use
    // of it.
    std::unique_ptr<Animations::IOpenCloseAnimationsFactory> _animationsFactory;
    // Plain references: the objects behind them must outlive the factory.
    Infrastructure::SceneLoader& _sceneLoader;
    States::GameStateMachine& _gameStateMachine;
    Services::AllServices& _allServices;
    Infrastructure::ICoroutineRunner& _coroutineRunner;
    Services::ServicePtr<IUIRootFactory> _uiRootFactory;
    // Belongs to the current scene and is replaced by each CreateWindowsRoot.
    Engine::Ref<Engine::Transform> _windowsRoot;
    // Stays true even when the load throws, so a failed load is not tried again.
    bool _startInit = false;
    // Set only after the whole list is stored, so a failed load leaves it false.
    bool _isLoad = false;
};

} // namespace UIManagement::UIWindows::Factory
