#pragma once

#include "engine/core/Component.h"
#include "game/Services/ServicePtr.h"

#include <cstdint>

namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UIManagement::WaitingScreen {
class IWaitingScreenService;
}

namespace UIManagement::UIWindows::Windows {

// The back key: closes the topmost window when the player may close it and no waiting screen is shown.
// Its object survives scene changes, so from the first lobby on it hears the key beside the scene's own
// handler (ExitGame): whichever acts on a press first takes it, and the other leaves that press alone.
class EscapeButtonListener : public Engine::Component {
public:
    void Construct(Services::ServicePtr<IWindowsService> windowsService,
                   Services::ServicePtr<WaitingScreen::IWaitingScreenService> waitingScreenService);

    // Whether this frame's press of the back key has been acted on already.
    [[nodiscard]] bool PressTaken() const;
    // Records that this frame's press has been acted on.
    void TakePress();

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] bool CanCloseWindow() const;
    [[nodiscard]] bool TopmostWindowIsClosable() const;

    Services::ServicePtr<IWindowsService> _windowsService;
    Services::ServicePtr<WaitingScreen::IWaitingScreenService> _waitingScreenService;
    std::int64_t _pressTakenInFrame = -1;
};

} // namespace UIManagement::UIWindows::Windows
