/*
 * Lets the player recover from or leave a failed level. OnOpening fits the text and the continue
 * button to the kind of failure, while Start fetches the services the three handlers use and wires
 * the home button. Each handler passes a callback to the ad service and does its work inside it,
 * so the level is untouched until the ad service calls back. A press relies on Start having run,
 * because the handlers read the service fields it fills.
 */
#include "game/UIManagement/GameWindows/FirstFailWindow.h"

#include "engine/ui/Text.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <stdexcept>
#include <string>

namespace UIManagement::GameWindows {

using Services::DataManagementService::GameplayData;

void FirstFailWindow::OnOpening(FirstFailWindowType payload) {
    _services->Single<Services::AudioService::IAudioService>()->Play(
        Services::AudioService::SoundName::LoseWindowOpen);
    // The text is optional. Here a value other than CellFail reads as a time-out, whereas Continue
    // rejects unknown values.
    if (desc) {
        desc->text = Localization::StringExtension::Translate(payload == FirstFailWindowType::CellFail
                                                                  ? "failedWindowOutOfCellDesc"
                                                                  : "failedWindowOutOfTimeDesc");
    }
    GameplayData::SetGameplayContinue(payload);
    // The payload is captured by value, so a press continues from the failure this opening was
    // given.
    continueBtn->Init().AddListener([this, payload] { Continue(payload); }).SetInvokeDelay(0.0F);
    restartBtn->Init().AddListener([this] { Restart(); });
}

void FirstFailWindow::Start() {
    TakeServices();
    homeBtn->Init().AddListener([this] { Home(); });
}

void FirstFailWindow::TakeServices() {
    Services::AllServices& services = *_services;
    _collector = services.Single<Services::CollectService::ICollector>();
    _holder = services.Single<Services::ModelHoldersService::IHolder>();
    _gameLogic = services.Single<Services::IGameLogic>();
    _adService = services.Single<Ads::IGlobalAdService>();
    _analyticService = services.Single<Services::FirebaseService::IAnalyticService>();
}

// The reward closes this window; what it gives back to the level outlives it, so it takes only services.
void FirstFailWindow::Continue(FirstFailWindowType type) {
    // Checked before an advert is requested, so an unknown type throws instead of showing an
    // advert that has no reward to give.
    if (type != FirstFailWindowType::TimeFail && type != FirstFailWindowType::CellFail) {
        throw std::out_of_range("type");
    }
    auto windows = _windowsService;
    auto analytics = _analyticService;
    if (type == FirstFailWindowType::TimeFail) {
        _adService->ShowRewarded([windows, analytics, logic = _gameLogic] {
            windows->CloseTopmostWindow({});
            analytics->LogContinue();
            logic->IncreaseTimer(ContinueSeconds);
        });
        return;
    }
    // The order matters: the holder first gives up its last models, and the list it returns tells
    // the collector which ones to remove.
    _adService->ShowRewarded([windows, analytics, holder = _holder, collector = _collector] {
        windows->CloseTopmostWindow({});
        analytics->LogContinue();
        const auto returned = holder->ReturnLastModels();
        collector->RemoveModels(returned);
    });
}

void FirstFailWindow::Restart() {
    // The window may be gone by the time the advert ends, so the callback holds a Ref and tests it
    // before touching any member.
    const Engine::Ref<FirstFailWindow> self = this;
    _adService->ShowInterstitial([self] {
        if (!self) {
            return;
        }
        GameplayData::SetStars(0);
        GameLogic::ReloadScene& reloader = self->reloader.Value();
        self->_windowsService->CloseTopmostWindow({});
        self->_analyticService->LogFinishLevel();
        // Reloading comes last, once the stars are zeroed, the window is closed and the finish is
        // logged.
        reloader.ReloadLevel();
    });
}

// Shares Restart's guard and zeroed stars, but does not close the window itself: it logs the
// finish and enters the lobby state with "Game" as its argument.
void FirstFailWindow::Home() {
    const Engine::Ref<FirstFailWindow> self = this;
    _adService->ShowInterstitial([self] {
        if (!self) {
            return;
        }
        GameplayData::SetStars(0);
        self->_analyticService->LogFinishLevel();
        self->_stateMachine->Enter<States::LobbyState, std::string>("Game");
    });
}

} // namespace UIManagement::GameWindows
