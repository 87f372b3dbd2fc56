/*
 * Runs the lobby screen: it shows the coin balance, wires the buttons to windows or game states,
 * and opens due reward windows on entry. Construct must supply the state machine and the services
 * before a button is pressed, since the handlers use them. It also subscribes the coin text to the
 * user database and starts the coroutine that opens the reward windows. Start resets the gameplay
 * data and wires the buttons. Play and the level map leave through the state machine, while the
 * other wired buttons open windows in the current layer.
 */
#include "game/GameLogic/Lobby/LobbyScene.h"

#include "engine/anim/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/ExitGame.h"
#include "game/Services/AllServices.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LevelMapState.h"
#include "game/States/LoadLevelState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/CoinCounter.h"
#include "game/UIManagement/GameWindows/DailyRewardWindow.h"
#include "game/UIManagement/GameWindows/MarketWindow.h"
#include "game/UIManagement/GameWindows/NewGame/NewGamesWindow.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"
#include "game/UIManagement/GameWindows/SettingsWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace GameLogic {

using Services::DataManagementService::PropertyType;
using States::LoadingScene;
using UIManagement::GameWindows::MarketWindowType;
using UIManagement::GameWindows::NewGame::NewGamesType;

void LobbyScene::Construct(
    States::GameStateMachine& stateMachine,
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService,
    LoadingScene loadingScene) {
    _stateMachine = &stateMachine;
    _windowsService = windowsService;
    _globalDatabaseService = globalDatabaseService;
    const Services::AllServices& services = Services::AllServices::Container();
    _dailyRewardService = services.Single<Services::DailyRewardService::IDailyRewardService>();
    _piggyBank = services.Single<Services::PiggyBank::IPiggyBankService>();

    if (exitGame) {
        exitGame->Construct(_windowsService, stateMachine);
    }
    _valueChanged = _globalDatabaseService->UserDatabase().OnValueChanged().Subscribe([this] { SetText(); });
    // Shows the balance at once, without waiting for a first change.
    SetText();
    // Bound to the lobby: leaving the lobby before the windows could open drops them.
    StartCoroutine(OpenWindows(loadingScene));
}

void LobbyScene::Start() {
    Services::DataManagementService::GameplayData::Reset();
    ButtonInit();
    if (animator) {
        animator->Play(LogoIdleState, 0.0F);
    }
}

Engine::Task<> LobbyScene::OpenWindows(LoadingScene loadingScene) {
    // Construct can run before the windows service has loaded, so nothing is opened until IsLoad
    // turns true.
    co_await Engine::WaitUntil([this] { return _windowsService->IsLoad(); });
    switch (loadingScene) {
    case LoadingScene::Bootstrap:
        co_await _dailyRewardService->OpenWindowIfReadyToClaim();
        break;
    case LoadingScene::Game:
        co_await _dailyRewardService->OpenWindowFirstIfReadyToClaim();
        break;
    // Coming from the lobby itself or from the level map skips the daily reward, but the piggy
    // bank below is still asked.
    case LoadingScene::Lobby:
    case LoadingScene::LevelMap:
        break;
    // A new LoadingScene value needs a case here, or the coroutine ends in this exception before
    // the piggy bank is asked.
    default:
        throw std::out_of_range("loadingScene");
    }
    // The daily reward is awaited above, so the piggy bank is asked only after that call
    // completes. Nothing follows this one, so it is not awaited.
    _piggyBank->OpenIfReadyToClaim().Forget();
}

void LobbyScene::SetText() {
    const int coins = _globalDatabaseService->UserDatabase().GetPropertyCount(PropertyType::Coins);
    if (coinCounter) {
        coinCounter->Show(coins);
    } else if (coinsCountText) {
        coinsCountText->text = std::to_string(coins);
    }
}

void LobbyScene::ButtonInit() {
    // Each of these buttons may be absent from the screen, and a missing one is skipped. Play is
    // wired apart because it also needs its press delay.
    const auto wire = [](const Engine::Ref<Tools::Buttons::CustomButton>& button, auto handler) {
        if (button) {
            button->Init().AddListener(std::move(handler));
        }
    };
    if (playBtn) {
        playBtn->Init().SetInteractableDelay(PlayDelay).AddListener([this] { LoadGameScene(); });
    }
    wire(newModeBtn, [this] { OpenNewModeWindow(); });
    wire(settingsBtn, [this] { OpenSettingsWindow(); });
    wire(levelMapBtn, [this] { OpenLevelMap(); });
    wire(marketBtn, [this] { OpenMarket(); });
    wire(shopBtn, [this] { OpenMarket(); });
    wire(piggyBank, [this] { OpenPiggyBankWindow(); });
}

void LobbyScene::LoadGameScene() {
    auto& progress = _globalDatabaseService->UserDatabase();
    const auto& levels = progress.LevelMapDates();
    // A level without stars counts as unfinished, and the first in list order is taken: with star
    // counts 3, 1, 0, 0 play starts the third level.
    const auto unfinished =
        std::find_if(levels.begin(), levels.end(), [](const auto& level) { return level.starsCount == 0; });
    // With every level starred, or with no levels at all, there is no next level to start, so the
    // player is sent to the map.
    if (unfinished == levels.end()) {
        OpenLevelMap();
        return;
    }
    // The level is stored before the state changes, because Enter is given only the scene name and
    // not the level.
    progress.SetCurrentLevel(unfinished->levelID);
    _stateMachine->Enter<States::LoadLevelState, std::string>(std::string(GameScene));
}

void LobbyScene::OpenNewModeWindow() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::NewGame::NewGamesWindow>(
        NewGamesType::NEW_MODE);
}

void LobbyScene::OpenSettingsWindow() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::SettingsWindow>();
}

void LobbyScene::OpenLevelMap() {
    _stateMachine->Enter<States::LevelMapState, std::string>(std::string(LevelMapScene));
}

void LobbyScene::OpenMarket() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::MarketWindow>(
        MarketWindowType::PurchasePanel);
}

void LobbyScene::OpenPiggyBankWindow() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>();
}

void LobbyScene::OpenDailyRewardWindow() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::DailyRewardWindow>();
}

} // namespace GameLogic
