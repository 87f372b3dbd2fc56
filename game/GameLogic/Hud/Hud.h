#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <array>

namespace Services {
class AllServices;
}
namespace States {
class GameStateMachine;
}

namespace GameLogic {

// The level's screen overlay. It carries the anchors of the row of holder cells across the bottom of the
// screen; the time bar with its stars, the level text and the buttons (pause, piggy bank, boosters, extra
// cell) are placed above the row.
class Hud final : public Engine::Component {
public:
    static constexpr std::size_t HolderCount = 8;

    // The anchors of the holder cells, left to right; the cells are built at their world positions.
    std::array<Engine::Ref<Engine::GameObject>, HolderCount> holders;

    // Called by the menu factory before the HUD's first frame: the HUD renders through the scene's main
    // camera, which gives its anchors their places in the world.
    void Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                   States::GameStateMachine& stateMachine, Services::AllServices& services);

private:
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    States::GameStateMachine* _stateMachine = nullptr;
    Services::AllServices* _services = nullptr;
};

} // namespace GameLogic
