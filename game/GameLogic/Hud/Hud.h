#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/IParticlesFactory.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <array>

namespace Engine {
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace Engine
namespace Services {
class AllServices;
}
namespace States {
class GameStateMachine;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace GameLogic {

class ExitGame;
class ShakeItemsHud;

// The level's screen overlay: it counts the level's time down while no window is open and shows it as a bar
// with three stars, shows the level's number, carries the pause and piggy-bank buttons, the back key and the
// idle hint, and holds the anchors of the row of holder cells across the bottom of the screen.
class Hud final : public Engine::Component {
public:
    static constexpr std::size_t HolderCount = 8;

    Engine::Ref<Tools::Buttons::CustomButton> pauseBtn;
    Engine::Ref<Tools::Buttons::CustomButton> piggyBank;
    // Both show the share of the level's time that is left.
    Engine::Ref<Engine::Image> timerImage;
    Engine::Ref<Engine::Slider> slider;
    // Where the time bar's moving end stands: time added to the level bursts from there.
    Engine::Ref<Engine::RectTransform> sliderHandle;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<ExitGame> exitGame;
    Engine::Ref<ShakeItemsHud> shakeItemsHud;
    // The anchors of the holder cells, left to right; the cells are built at their world positions.
    std::array<Engine::Ref<Engine::GameObject>, HolderCount> holders;

    // Called by the menu factory before the HUD's first frame: the HUD renders through the scene's main
    // camera, which gives its anchors their places in the world.
    void Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                   States::GameStateMachine& stateMachine, Services::AllServices& services);

protected:
    void Start() override;

private:
    Engine::Task<> Countdown();
    void ShowTime();
    void SetLevelText();
    void ShowTimeParticles();

    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    States::GameStateMachine* _stateMachine = nullptr;
    Services::AllServices* _services = nullptr;
    Services::ServicePtr<Services::IGameLogic> _gameLogic;
    Services::ServicePtr<Services::IParticlesFactory> _particlesFactory;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    // The progress lives as long as the game.
    Services::DataManagementService::IUserDatabaseProvider* _userDatabase = nullptr;
    Engine::Subscription _currentLevelChanged;
    Engine::Subscription _timerIncrease;
};

} // namespace GameLogic
