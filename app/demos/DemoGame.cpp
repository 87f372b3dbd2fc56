/*
 * Brings up the game's services without running its state machine. The order in the constructor
 * matters: the game object comes first, then the UI root, the demo's menu, the windows root, and
 * last the services that are initialised.
 */
#include "app/demos/DemoGame.h"

#include "game/Application/Game.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Tools/UpdateCaller.h"
#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"

namespace Demos {

DemoGame::DemoGame(const std::function<void(Engine::Transform& uiRoot)>& buildMenu)
    : _game(std::make_unique<Infrastructure::Game>(Tools::UpdateCaller::GetCoroutineRunner())) {
    using UIManagement::UIWindows::Factory::IUIRootFactory;
    using UIManagement::UIWindows::Factory::IWindowsFactory;
    Services::AllServices& services = Services::AllServices::Container();
    const auto uiRoot = services.Single<IUIRootFactory>();
    const auto factory = services.Single<IWindowsFactory>();
    uiRoot->CreateUIRoot();
    // Needs the root created just above, and runs before the windows root is made so that windows
    // lie over the menu.
    buildMenu(uiRoot->UIRoot().Value());
    factory->CreateWindowsRoot();
    factory->Initialization();
    services.Single<UIManagement::WaitingScreen::IWaitingScreenService>()->Initialization();
    services.Single<Services::AudioService::IAudioService>()->Initialization();
}

// Defined here because the header only declares Game, and unique_ptr needs the complete type to
// delete it.
DemoGame::~DemoGame() = default;

} // namespace Demos
