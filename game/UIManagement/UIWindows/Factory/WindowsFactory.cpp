/*
 * Loads the window templates into a map keyed by window class and builds windows and darkens from
 * them. Order matters: Initialization starts the load, SetWindowsService must come before
 * CreateWindowsRoot, and each new scene needs its UI root and then CreateWindowsRoot before a
 * window is made. CreateWindow puts the new window last among the root's children, and
 * CreateDarken relies on that to slip in directly below it.
 */
#include "game/UIManagement/UIWindows/Factory/WindowsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"
#include "game/UIManagement/UIWindows/Windows/Darken.h"

#include <algorithm>
#include <stdexcept>

namespace UIManagement::UIWindows::Factory {

namespace {

// How far a darken reaches past the windows root on every side, so no edge of the screen stays bright.
constexpr float DarkenOverhang = 200.0F;

void ResetPose(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3(0.0F));
    transform.SetLocalRotation(Engine::IdentityRotation());
    transform.SetLocalScale(Engine::Vector3(1.0F));
}

} // namespace

WindowsFactory::WindowsFactory(Services::ServicePtr<IUIRootFactory> uiRootFactory,
                               std::unique_ptr<Animations::IOpenCloseAnimationsFactory> animationsFactory,
                               Infrastructure::SceneLoader& sceneLoader,
                               States::GameStateMachine& gameStateMachine, Services::AllServices& allServices,
                               Infrastructure::ICoroutineRunner& coroutineRunner)
    : _animationsFactory(std::move(animationsFactory)), _sceneLoader(sceneLoader),
      _gameStateMachine(gameStateMachine), _allServices(allServices), _coroutineRunner(coroutineRunner),
      _uiRootFactory(uiRootFactory) {}

void WindowsFactory::Initialization() {
    // The flag is set at the start of LoadWindows, not here. A second load would meet its own
    // earlier entries in the map and throw as if the list held duplicates.
    if (_startInit) {
        return;
    }
    Routines().Start(LoadWindows());
}

Engine::Task<> WindowsFactory::LoadWindows() {
    _startInit = true;
    Engine::Debug::Log("Start windows factory");
    // The coroutine can suspend here; until it resumes, the map is empty and IsLoad stays false.
    const auto data = co_await Engine::Resources::LoadAsync<WindowsStaticData>(std::string(WindowsDataPath));
    if (!data) {
        throw std::runtime_error(
            std::string("The window list ").append(WindowsDataPath).append(" is missing"));
    }
    for (const WindowTemplate& window : data->Windows()) {
        // For a key already present, emplace keeps the old entry and returns false, so a repeated
        // class stops the load instead of one template silently hiding the other.
        if (!_templates.emplace(window.windowClass, window.source).second) {
            throw std::runtime_error("Two window templates of the class " + window.windowClass);
        }
    }
    _isLoad = true;
    Engine::Debug::Log("Loaded windows factory");
}

void WindowsFactory::CreateWindowsRoot() {
    // The service must already be set. It drops the previous scene's windows before the new root
    // takes over.
    _windowsService->Cleanup();
    Engine::GameObject& root = Engine::GameObject::Create("WindowsFactory");
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetParent(_uiRootFactory->UIRoot().Get(), false);
    rect.Stretch();
    rect.SetAnchoredPosition(Engine::Vector2(0.0F));
    ResetPose(rect);
    _windowsRoot = rect;
}

Engine::Ref<Windows::BaseWindow> WindowsFactory::CreateWindow(std::string_view window) {
    const auto found = _templates.find(window);
    // A listed class whose source is null counts as missing here, while HasTemplate looks only at
    // the key.
    if (found == _templates.end() || !found->second) {
        throw std::logic_error("No window template of the class " + std::string(window));
    }
    Engine::GameObject& object = Engine::Resources::Instantiate(*found->second, _windowsRoot.Get());
    auto* created = object.GetComponent<Windows::BaseWindow>();
    if (!created) {
        // The instance already hangs under the windows root, so it is removed before the throw;
        // otherwise a stray object would stay in the scene.
        Engine::Destroy(object);
        throw std::logic_error("The template of the window class " + std::string(window) +
                               " makes no window");
    }
    created->Construct(_windowsService, *_animationsFactory, _sceneLoader, _gameStateMachine, _allServices);
    // Later siblings are drawn over earlier ones, so this puts the window on top.
    object.GetTransform().SetAsLastSibling();
    return created;
}

Engine::Ref<Windows::Darken> WindowsFactory::CreateDarken() {
    Engine::GameObject& object = Engine::GameObject::Create("Darken");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Image>();
    auto& darken = object.AddComponent<Windows::Darken>();
    Engine::Transform& root = _windowsRoot.Value();
    rect.SetParent(&root, false);
    // Directly below the newest window, which is the last child.
    const auto last = static_cast<std::ptrdiff_t>(root.ChildCount()) - 1;
    // The count already includes the darken itself. With windows A and B it is 3, so last is 2 and
    // index 1 places the darken between A and B. With no window, last is 0 and the clamp turns -1
    // into 0.
    rect.SetSiblingIndex(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(last - 1, 0, last)));
    rect.SetAnchorMin({0.0F, 0.0F});
    rect.SetAnchorMax({1.0F, 1.0F});
    // With the anchors at the parent's corners, offsets count from its edges: a root 1080 wide
    // gives a darken of 200 + 1080 + 200 = 1480.
    rect.SetOffsetMin({-DarkenOverhang, -DarkenOverhang});
    rect.SetOffsetMax({DarkenOverhang, DarkenOverhang});
    ResetPose(rect);
    return darken;
}

} // namespace UIManagement::UIWindows::Factory
