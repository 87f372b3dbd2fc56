#pragma once

#include "engine/core/Component.h"
#include "game/Services/ServicePtr.h"

namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace States {
class GameStateMachine;
}

namespace GameLogic {

// The device's back key in the scenes of play: in the lobby it asks whether to leave the game, on the level
// map it goes back to the lobby, in a level it pauses (or closes the window the player may close). Nothing
// happens while a window is open unless the scene says so.
class ExitGame : public Engine::Component {
public:
    void Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                   States::GameStateMachine& stateMachine);

protected:
    void Update() override;

private:
    // Acts on a press; false when the scene and its windows leave nothing to do.
    bool OnBack();

    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    // The state machine lives as long as the game.
    States::GameStateMachine* _stateMachine = nullptr;
};

} // namespace GameLogic
