#pragma once

#include "engine/core/Component.h"
#include "game/Services/ServicePtr.h"

namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UIManagement::WaitingScreen {
class IWaitingScreenService;
}

namespace UIManagement::UIWindows::Windows {

// The back key: closes the topmost window when the player may close it and no waiting screen is shown.
// Its object survives scene changes.
class EscapeButtonListener : public Engine::Component {
public:
    void Construct(Services::ServicePtr<IWindowsService> windowsService,
                   Services::ServicePtr<WaitingScreen::IWaitingScreenService> waitingScreenService);

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] bool CanCloseWindow() const;
    [[nodiscard]] bool TopmostWindowIsClosable() const;

    Services::ServicePtr<IWindowsService> _windowsService;
    Services::ServicePtr<WaitingScreen::IWaitingScreenService> _waitingScreenService;
};

} // namespace UIManagement::UIWindows::Windows
