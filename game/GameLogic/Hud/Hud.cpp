#include "game/GameLogic/Hud/Hud.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/ExitGame.h"
#include "game/GameLogic/Hud/AddExtraCell.h"
#include "game/GameLogic/Hud/BoosterHud.h"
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

using Services::AudioService::SoundName;
using Services::DataManagementService::BoosterType;
using UIManagement::GameWindows::FirstFailWindowType;

namespace {
// How long the auto-collect and the shuffle buttons stay held after a use, while their items move.
constexpr float AutoCollectHold = 0.7F;
constexpr float ShuffleHold = 0.5F;
} // namespace

void Hud::Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                    States::GameStateMachine& stateMachine, Services::AllServices& services) {
    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        canvas->worldCamera = Engine::Camera::Main();
    }
    _windowsService = windowsService;
    _stateMachine = &stateMachine;
    _services = &services;
    _gameLogic = services.Single<Services::IGameLogic>();
    _undoBooster = services.Single<Services::BoosterService::IUndoBooster>();
    _autoCollectBooster = services.Single<Services::BoosterService::IAutoCollectBooster>();
    _userDatabase =
        &services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
    _shuffleBooster = services.Single<Services::BoosterService::IShuffleBooster>();
    _particlesFactory = services.Single<Services::IParticlesFactory>();
    _modelCollector = services.Single<Services::CollectService::ICollector>();
    _audioService = services.Single<Services::AudioService::IAudioService>();

    if (addExtraCell) {
        addExtraCell->Construct(windowsService);
    }
    if (exitGame) {
        exitGame->Construct(windowsService, stateMachine);
    }
    if (shakeItemsHud) {
        shakeItemsHud->Construct(*_userDatabase, windowsService);
    }
    _valueChanged = _userDatabase->OnValueChanged().Subscribe([this] { SetBoosterCounts(); });
    _currentLevelChanged = _userDatabase->OnCurrentLevelChanged().Subscribe([this] {
        SetLevelText();
        UnlockBoosters();
    });
    _noModelInQueue = _modelCollector->NoModelInQueue().Subscribe([this](bool haveModels) {
        if (undoBooster) {
            undoBooster->SetInteractable(haveModels);
        }
    });
    _timerIncrease = _gameLogic->OnTimerIncrease().Subscribe([this] { ShowTimeParticles(); });
    if (piggyBank) {
        piggyBank->Init().AddListener(
            [this] { _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>(); });
    }
    // The HUD is made during a frame and drawn at its end, a frame before its Start: the boosters show the
    // level's state from that first drawing on.
    UnlockBoosters();
    SetBoosterCounts();
}

void Hud::Start() {
    if (pauseBtn) {
        pauseBtn->Init().AddListener(
            [this] { _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PauseWindow>(); });
    }
    const auto wire = [this](const Engine::Ref<BoosterHud>& view, Services::BoosterService::IBooster* booster,
                             SoundName sound, float hold) {
        if (view && view->button && booster) {
            view->button->Init().AddListener([this, view, booster, sound, hold] {
                StartCoroutine(UseBooster(booster, view, sound, hold));
            });
        }
    };
    wire(undoBooster, _undoBooster.Get(), SoundName::UseUndo, 0.0F);
    wire(autoCollectBooster, _autoCollectBooster.Get(), SoundName::UseHint, AutoCollectHold);
    wire(shuffleBooster, _shuffleBooster.Get(), SoundName::UseShuffle, ShuffleHold);
    UnlockBoosters();
    if (timerImage) {
        timerImage->fillAmount = 1.0F;
    }
    if (slider) {
        slider->SetValue(1.0F);
    }
    StartCoroutine(Countdown());
    SetBoosterCounts();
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

// Undo waits, not pressable, until an item enters the row.
void Hud::UnlockBoosters() {
    const int level = _userDatabase->CurrentLevel();
    if (undoBooster) {
        undoBooster->SetActive(level >= UndoLevel);
        undoBooster->SetInteractable(_modelCollector->HaveModelInQueue());
    }
    if (autoCollectBooster) {
        autoCollectBooster->SetActive(level >= AutoCollectLevel);
    }
    if (shuffleBooster) {
        shuffleBooster->SetActive(level >= ShuffleLevel);
    }
}

void Hud::SetBoosterCounts() {
    const std::pair<BoosterHud*, BoosterType> views[] = {{undoBooster.Get(), BoosterType::Undo},
                                                         {autoCollectBooster.Get(), BoosterType::Hint},
                                                         {shuffleBooster.Get(), BoosterType::Shuffle}};
    for (const auto& [view, type] : views) {
        if (view) {
            const int count = _userDatabase->GetBoosterCount(type);
            view->SetCountText(count > 0 ? std::to_string(count) : std::string(Plus));
        }
    }
}

// A use plays its sound when it spent one, so neither the shop nor a use that found nothing to do sounds
// like one. Undo is pressable afterwards only while the row has an item to take back.
Engine::Task<> Hud::UseBooster(Services::BoosterService::IBooster* booster, Engine::Ref<BoosterHud> view,
                               SoundName sound, float holdSeconds) {
    if (_boosterActing) {
        co_return;
    }
    _boosterActing = true;
    const Engine::ScopeGuard acting([this] { _boosterActing = false; });
    const bool isUndo = view == undoBooster;
    view->SetInteractable(false);
    if (!_modelCollector->IsSettled()) {
        const auto settled = [this] { return _modelCollector->IsSettled(); };
        co_await Engine::WaitUntil(settled);
    }
    // The level may have ended while the row settled: its window now holds the screen.
    if (!_windowsService->TopmostWindow()) {
        const int before = booster->Count();
        try {
            booster->UseBooster();
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
        if (booster->Count() < before) {
            _audioService->Play(sound);
        }
        if (holdSeconds > 0.0F) {
            co_await Engine::Delay(holdSeconds);
        }
    }
    view->SetInteractable(isUndo ? _modelCollector->HaveModelInQueue() : true);
}

void Hud::ShowTimeParticles() {
    if (sliderHandle) {
        _particlesFactory->Instantiate(Services::ParticlesNames::ProgressBarArrow,
                                       sliderHandle->WorldPosition());
    }
}

} // namespace GameLogic
