/*
 * Opens and closes the single waiting screen and tracks whether one is shown. Initialization must
 * come before Open, because it makes the factory and so starts the template's load. The open flag
 * is set by Open and dropped by the screen's Destroyed event.
 */
#include "game/UIManagement/WaitingScreen/WaitingScreenService.h"

#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenFactory.h"

#include <stdexcept>

namespace UIManagement::WaitingScreen {

void WaitingScreenService::Initialization() {
    _waitingScreenFactory = std::make_unique<WaitingScreenFactory>();
}

void WaitingScreenService::Open(const WaitingScreenConfiguration& configuration) {
    if (_isOpen) {
        return;
    }
    if (!_waitingScreenFactory) {
        throw std::logic_error("The waiting screen service is not initialised");
    }
    const Engine::Ref<WaitingScreen> screen =
        _waitingScreenFactory->CreateWaitingScreen(_uiRootFactory->UIRoot().Value());
    _currentScreen = screen;
    screen->Construct(configuration);
    _screenDestroyed = screen->Destroyed.Subscribe([this] { OnScreenDestroyed(); });
    _isOpen = true;
}

void WaitingScreenService::Close() {
    if (_isOpen && _currentScreen) {
        // The flag is left set: the screen lasts until the end of the frame, so an Open in the
        // meantime is ignored.
        _currentScreen->Close();
    }
}

void WaitingScreenService::OnScreenDestroyed() {
    _screenDestroyed.Reset();
    _isOpen = false;
}

} // namespace UIManagement::WaitingScreen
