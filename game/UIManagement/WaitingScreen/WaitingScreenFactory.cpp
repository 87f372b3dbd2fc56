/*
 * Loads the overlay's template in the background and makes a screen from it on request. The
 * constructor starts the load, and CreateWaitingScreen throws until the load has filled _template.
 */
#include "game/UIManagement/WaitingScreen/WaitingScreenFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"

#include <stdexcept>
#include <string>

namespace UIManagement::WaitingScreen {

WaitingScreenFactory::WaitingScreenFactory() {
    _routines.Start(LoadTemplate());
}

Engine::Task<> WaitingScreenFactory::LoadTemplate() {
    // Written when the load completes, on a later frame than the constructor.
    _template = co_await Engine::Resources::LoadAsync<Engine::Template>(std::string(Path));
}

Engine::Ref<WaitingScreen> WaitingScreenFactory::CreateWaitingScreen(Engine::Transform& root) {
    if (!_template) {
        throw std::runtime_error(std::string("The waiting screen ").append(Path).append(" is not loaded"));
    }
    Engine::GameObject& object = Engine::Resources::Instantiate(*_template, &root);
    auto* screen = object.GetComponent<WaitingScreen>();
    if (!screen) {
        // The instance already hangs under root, so it is removed before the throw; otherwise it
        // would stay there with no owner.
        Engine::Destroy(object);
        throw std::logic_error(std::string("The template ").append(Path).append(" makes no waiting screen"));
    }
    object.GetTransform().SetAsLastSibling();
    return screen;
}

} // namespace UIManagement::WaitingScreen
