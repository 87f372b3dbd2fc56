#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/ServicePtr.h"
#include "game/States/LoadingScene.h"

#include <string_view>

namespace Engine {
class Animator;
class Text;
} // namespace Engine
namespace Services::DailyRewardService {
class IDailyRewardService;
}
namespace Services::DataManagementService {
class IGlobalDatabaseService;
}
namespace Services::PiggyBank {
class IPiggyBankService;
}
namespace States {
class GameStateMachine;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UILogic {
class CoinCounter;
}

namespace GameLogic {

class ExitGame;

// The screen between levels: the player's coins, play (the first unfinished level), the level map, the
// settings, the coin shop, the piggy bank and the other games. On entry it opens the reward windows that are
// due for where the player comes from: the daily reward, then the piggy bank.
class LobbyScene final : public Engine::Component {
public:
    static constexpr std::string_view GameScene = "Game";
    static constexpr std::string_view LevelMapScene = "LevelMap";
    // The logo's idle animation, played from its start when the lobby starts.
    static constexpr std::string_view LogoIdleState = "Logo-idle1";
    // After each press, play stays not pressable this long, so a second press cannot start a second load.
    static constexpr float PlayDelay = 5.0F;

    Engine::Ref<Engine::Text> coinsCountText;
    // The counter around coinsCountText that shows coins arriving; without one the text is written plainly.
    Engine::Ref<UILogic::CoinCounter> coinCounter;
    Engine::Ref<Tools::Buttons::CustomButton> playBtn;
    Engine::Ref<Tools::Buttons::CustomButton> newModeBtn;
    Engine::Ref<Tools::Buttons::CustomButton> settingsBtn;
    Engine::Ref<Tools::Buttons::CustomButton> levelMapBtn;
    Engine::Ref<Tools::Buttons::CustomButton> marketBtn;
    Engine::Ref<Tools::Buttons::CustomButton> shopBtn;
    Engine::Ref<Tools::Buttons::CustomButton> piggyBank;
    Engine::Ref<ExitGame> exitGame;
    // The logo's.
    Engine::Ref<Engine::Animator> animator;

    // Called once by the lobby state after the lobby has been made; loadingScene is where the player comes
    // from.
    void Construct(
        States::GameStateMachine& stateMachine,
        Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService,
        States::LoadingScene loadingScene);

    // For a control of the screen that opens the daily reward ladder.
    void OpenDailyRewardWindow();

protected:
    void Start() override;

private:
    Engine::Task<> OpenWindows(States::LoadingScene loadingScene);
    void SetText();
    void ButtonInit();
    void LoadGameScene();
    void OpenNewModeWindow();
    void OpenSettingsWindow();
    void OpenLevelMap();
    void OpenMarket();
    void OpenPiggyBankWindow();

    // The state machine lives as long as the game.
    States::GameStateMachine* _stateMachine = nullptr;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    Services::ServicePtr<Services::DailyRewardService::IDailyRewardService> _dailyRewardService;
    Services::ServicePtr<Services::PiggyBank::IPiggyBankService> _piggyBank;
    Engine::Subscription _valueChanged;
};

} // namespace GameLogic
