#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/AudioService/SoundName.h"
#include "game/Services/BoosterService/IAutoCollectBooster.h"
#include "game/Services/BoosterService/IShuffleBooster.h"
#include "game/Services/BoosterService/IUndoBooster.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/IParticlesFactory.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <array>
#include <string_view>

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

class AddExtraCell;
class BoosterHud;
class ExitGame;
class ShakeItemsHud;

// The level's screen overlay: it counts the level's time down while no window is open and shows it as a bar
// with three stars, shows the level's number, carries the pause and piggy-bank buttons, the three booster
// buttons, the extra cell's control, the back key and the idle hint, and holds the anchors of the row of
// holder cells across the bottom of the screen.
class Hud final : public Engine::Component {
public:
    static constexpr std::size_t HolderCount = 8;
    // What a booster button shows for a count of zero: the invitation to buy more.
    static constexpr std::string_view Plus = "<sprite=\"+2\" name=\"+2\">";
    // The levels from which the boosters are unlocked.
    static constexpr int UndoLevel = 5;
    static constexpr int AutoCollectLevel = 10;
    static constexpr int ShuffleLevel = 15;

    Engine::Ref<Tools::Buttons::CustomButton> pauseBtn;
    Engine::Ref<Tools::Buttons::CustomButton> piggyBank;
    // Both show the share of the level's time that is left.
    Engine::Ref<Engine::Image> timerImage;
    Engine::Ref<Engine::Slider> slider;
    // Where the time bar's moving end stands: time added to the level bursts from there.
    Engine::Ref<Engine::RectTransform> sliderHandle;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<AddExtraCell> addExtraCell;
    Engine::Ref<ExitGame> exitGame;
    Engine::Ref<BoosterHud> undoBooster;
    Engine::Ref<BoosterHud> autoCollectBooster;
    Engine::Ref<BoosterHud> shuffleBooster;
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
    void UnlockBoosters();
    void SetBoosterCounts();
    // One booster acts at a time, once per tap, on a settled row: a tap while another acts is dropped, and
    // a tap while a triple is still leaving waits for it to have left.
    Engine::Task<> UseBooster(Services::BoosterService::IBooster* booster, Engine::Ref<BoosterHud> view,
                              Services::AudioService::SoundName sound, float holdSeconds);

    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    States::GameStateMachine* _stateMachine = nullptr;
    Services::AllServices* _services = nullptr;
    Services::ServicePtr<Services::IGameLogic> _gameLogic;
    Services::ServicePtr<Services::IParticlesFactory> _particlesFactory;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    Services::ServicePtr<Services::BoosterService::IUndoBooster> _undoBooster;
    Services::ServicePtr<Services::BoosterService::IAutoCollectBooster> _autoCollectBooster;
    Services::ServicePtr<Services::BoosterService::IShuffleBooster> _shuffleBooster;
    Services::ServicePtr<Services::CollectService::ICollector> _modelCollector;
    bool _boosterActing = false;
    // The progress lives as long as the game.
    Services::DataManagementService::IUserDatabaseProvider* _userDatabase = nullptr;
    Engine::Subscription _currentLevelChanged;
    Engine::Subscription _timerIncrease;
    Engine::Subscription _valueChanged;
    Engine::Subscription _noModelInQueue;
};

} // namespace GameLogic
