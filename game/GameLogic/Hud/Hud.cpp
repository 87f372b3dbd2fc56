#include "game/GameLogic/Hud/Hud.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/ExitGame.h"
#include "game/GameLogic/Hud/ShakeItemsHud.h"
#include "game/Localization/Variables.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/ParticlesNames.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/FirstFailWindowType.h"
#include "game/UIManagement/GameWindows/PauseWindow.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"

#include <string>

namespace GameLogic {

using UIManagement::GameWindows::FirstFailWindowType;

void Hud::Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                    States::GameStateMachine& stateMachine, Services::AllServices& services) {
    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        canvas->worldCamera = Engine::Camera::Main();
    }
    _windowsService = windowsService;
    _stateMachine = &stateMachine;
    _services = &services;
    _gameLogic = services.Single<Services::IGameLogic>();
    _userDatabase =
        &services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
    _particlesFactory = services.Single<Services::IParticlesFactory>();
    _audioService = services.Single<Services::AudioService::IAudioService>();

    if (exitGame) {
        exitGame->Construct(windowsService, stateMachine);
    }
    if (shakeItemsHud) {
        shakeItemsHud->Construct(*_userDatabase, windowsService);
    }
    _currentLevelChanged = _userDatabase->OnCurrentLevelChanged().Subscribe([this] { SetLevelText(); });
    _timerIncrease = _gameLogic->OnTimerIncrease().Subscribe([this] { ShowTimeParticles(); });
    if (piggyBank) {
        piggyBank->Init().AddListener(
            [this] { _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>(); });
    }
}

void Hud::Start() {
    if (pauseBtn) {
        pauseBtn->Init().AddListener(
            [this] { _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PauseWindow>(); });
    }
    if (timerImage) {
        timerImage->fillAmount = 1.0F;
    }
    if (slider) {
        slider->SetValue(1.0F);
    }
    StartCoroutine(Countdown());
    SetLevelText();
}

// The time runs only while no window is open. Less than a second left is a time-out: it is declared once,
// when the windows can take its window, and the bar then holds until the window's answer gives the level time
// again (a continue adds some, a restart fills it); a time-out whose window could not open holds the bar too.
Engine::Task<> Hud::Countdown() {
    while (true) {
        if (_gameLogic->CurTimer() < 1.0F) {
            co_await _windowsService->WaitUntilCanOpen();
            if (_gameLogic->CurTimer() < 1.0F) {
                _gameLogic->CreateFailWindow(FirstFailWindowType::TimeFail);
                co_await Engine::WaitUntil(
                    [this] { return !_windowsService->TopmostWindow() && _gameLogic->CurTimer() >= 1.0F; });
            }
        }
        if (_windowsService->TopmostWindow()) {
            co_await Engine::WaitUntil([this] { return !_windowsService->TopmostWindow(); });
        }
        _gameLogic->SetCurTimer(_gameLogic->CurTimer() - Engine::Time::DeltaTime());
        ShowTime();
        co_await Engine::NextFrame();
    }
}

void Hud::ShowTime() {
    const float share = _gameLogic->CurTimer() / _gameLogic->MaxTimer();
    if (timerImage) {
        timerImage->fillAmount = share;
    }
    if (slider) {
        slider->SetValue(share);
    }
    if (sliderHandle) {
        sliderHandle->SetAnchorMin({share, 0.5F});
        sliderHandle->SetAnchorMax({share, 0.5F});
    }
}

void Hud::SetLevelText() {
    if (levelText) {
        levelText->text = Localization::Variables::ReplaceAndLocalize(
            "gameplayLevel", std::to_string(_userDatabase->CurrentLevel()));
    }
}

void Hud::ShowTimeParticles() {
    if (sliderHandle) {
        _particlesFactory->Instantiate(Services::ParticlesNames::ProgressBarArrow,
                                       sliderHandle->WorldPosition());
    }
}

} // namespace GameLogic
