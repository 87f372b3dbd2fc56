/*
 * Plays out the win screen and pays its bonus. OnConstruct fetches the services, reports the
 * finished level, wires the buttons and starts two coroutines that run side by side. StarSequence
 * shows the stars and sends them flying, while BonusSequence waits, fills the bar and, once the
 * fill is done, starts RewardStep, which pays a gift if the bonus is ready. The two coroutines
 * don't wait for each other: only the delay constants keep the stars ahead of the bar.
 */
#include "game/UIManagement/GameWindows/WinLevelWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/AudioService/IVibrationService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/EndLevelRewardService/IEndLevelRewardService.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/IGameLogic.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/FadePanel.h"
#include "game/UILogic/EndLevelRewardFactory.h"
#include "game/UILogic/StarAnimation.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace UIManagement::GameWindows {

using Services::AudioService::SoundName;
using Services::DailyRewardService::ClaimType;
using Services::EndLevelRewardService::IEndLevelRewardService;

void WinLevelWindow::OnConstruct() {
    Services::AllServices& services = *_services;
    _gameLogic = services.Single<Services::IGameLogic>();
    _endLevelRewardService = services.Single<IEndLevelRewardService>();
    _adService = services.Single<Ads::IGlobalAdService>();
    _audioService = services.Single<Services::AudioService::IAudioService>();
    _vibrationService = services.Single<Services::AudioService::IVibrationService>();
    _analyticService = services.Single<Services::FirebaseService::IAnalyticService>();
    _userDatabase =
        &services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();

    _analyticService->LogFinishLevel();
    _adService->InterstitialFirstShown();
    // The factory gets its reward parameters here, ahead of the Setup calls in RewardStep and
    // DoubleReward.
    factory->SetData(_endLevelRewardService->GetRewardParams());
    getDouble->Init().AddListener([this] { DoubleReward(); });
    StartCoroutine(StarSequence());
    StartCoroutine(BonusSequence());
    _audioService->Play(SoundName::WinWindowOpen);
    // The button stays hidden until BonusSequence has waited out BarDelay.
    ShowNextLevelButton(false);

    const bool lastLevel = IsLastLevel();
    if (buttonText) {
        buttonText->text =
            Localization::StringExtension::Translate(lastLevel ? "winWindowLastLevel" : "winWindowNextLevel");
    }
    // The last-level answer is taken once and copied into the handler, so the button does what its
    // label says even if the current level changes while the window is open.
    nextLevel->Init().AddListener([this, lastLevel] { lastLevel ? GoToLobby() : NextLevel(); });
}

void WinLevelWindow::OnOpened() {
    if (fireworks) {
        fireworks->SetActive(true);
    }
}

// With three stars, all won, they light up at about 0.3, 0.4 and 0.5 seconds and take off at 0.8,
// 0.9 and 1.0. The bar starts at 1.6, so a longer StarStep or more stars may call for a longer
// BarDelay.
Engine::Task<> WinLevelWindow::StarSequence() {
    co_await Engine::Delay(StarsDelay, Engine::TimeKind::Unscaled);
    const auto levelStars = static_cast<std::size_t>(_gameLogic->LevelStars());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (i < levelStars) {
            stars[i]->ShowActiveStar();
            _audioService->Play(SoundName::StarOn);
            co_await Engine::Delay(StarStep, Engine::TimeKind::Unscaled);
        } else {
            // Stars not won have no pause between them: with one won out of three, the other two
            // fade together, a StarStep after the first lit up.
            stars[i]->ShowUnactiveStar();
            _audioService->Play(SoundName::FadingStar);
        }
    }
    co_await Engine::Delay(FlightDelay, Engine::TimeKind::Unscaled);
    for (std::size_t i = 0; i < stars.size() && i < levelStars; ++i) {
        // The callback holds the audio service itself rather than the window, so it doesn't depend
        // on the window when the flight calls it.
        stars[i]->FlyToProgressBar([audio = _audioService] { audio->Play(SoundName::StarsProgressBarFly); });
        co_await Engine::Delay(StarStep, Engine::TimeKind::Unscaled);
    }
}

Engine::Task<> WinLevelWindow::BonusSequence() {
    const int target = _gameLogic->StarsForBonus();
    // A ready bonus is shown as exactly full: with a target of 10 and a total of 12 the text reads
    // 10/10, while a total of 7 that is not ready reads 7/10.
    const int shown = _gameLogic->BonusIsReady() ? target : _gameLogic->TotalStarsCount();
    starProgressText->text = std::to_string(shown) + "/" + std::to_string(target);
    // The bar starts at the old fill, so the tween below shows what this level added.
    bonusProgress->fillAmount = _gameLogic->PreviousFillAmountValue();
    co_await Engine::Delay(BarDelay, Engine::TimeKind::Unscaled);
    ShowNextLevelButton(true);
    Engine::Image* bar = bonusProgress.Get();
    // The fill runs on unscaled time like the delays before it, and the reward waits for its end,
    // about 2.1 seconds after the start.
    Engine::Tweens::To([bar] { return bar->fillAmount; }, [bar](float value) { bar->fillAmount = value; },
                       _gameLogic->CurrentFillAmountValue(), BarFillDuration, *bar)
        .SetUpdate(Engine::TimeKind::Unscaled)
        .OnComplete([this] { StartCoroutine(RewardStep()); });
}

Engine::Task<> WinLevelWindow::RewardStep() {
    if (gotAllStars) {
        gotAllStars->GetGameObject().SetActive(_gameLogic->IsLevelReplay());
    }
    // Without a ready bonus the sequence ends here: the bar stays in view and nothing is paid or
    // spent.
    if (!_gameLogic->BonusIsReady()) {
        co_return;
    }
    _userDatabase->SetVariables(Services::DataManagementService::VariablesDataType::GetFirstGift, true);
    _vibrationService->Vibrate(Services::AudioService::VibrationType::Medium);
    animator->SetTrigger(OpenTrigger);
    _audioService->Play(SoundName::OpenGiftBox);
    progressBarPanel->HidePanel();
    co_await Engine::Delay(GiftDelay);

    // The double button takes presses only once the panel has faded in: it pays again what this claim paid.
    rewardPanel->GetGameObject().SetActive(true);
    rewardPanel->ShowPanel([panel = rewardPanel.Get(), button = getDouble.Get()] {
        if (Engine::CanvasGroup* group = panel->canvasGroup) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
        button->SetInteractable(true);
    });
    ShowNextLevelButton(true);
    factory->Setup(ClaimType::CommonClaim);
    _endLevelRewardService->ClaimReward(IEndLevelRewardService::CommonClaim);
    // The stars are spent last, so both the readiness check and the claim are made with the count
    // not yet lowered.
    _gameLogic->GetBonusAndDecreaseStars();
}

// The reward is paid inside the advert's callback, not on the press. The window may be gone by
// then, so the callback holds a Ref and tests it before touching anything.
void WinLevelWindow::DoubleReward() {
    const Engine::Ref<WinLevelWindow> self = this;
    _adService->ShowRewarded([self] {
        if (!self) {
            return;
        }
        self->factory->Setup(ClaimType::DoubleClaim);
        self->_endLevelRewardService->ClaimReward(IEndLevelRewardService::RewardedClaim);
        // Hiding the button after the payment keeps it from being pressed for another one.
        self->getDouble->GetGameObject().SetActive(false);
    });
}

void WinLevelWindow::NextLevel() {
    // Disabled before the advert is requested, so a second press can't ask for another advert or
    // start the next level twice.
    nextLevel->SetInteractable(false);
    const Engine::Ref<WinLevelWindow> self = this;
    _adService->ShowInterstitial([self] {
        if (!self) {
            return;
        }
        // The reloader goes with this window; the level it starts does not.
        GameLogic::ReloadScene& reloader = self->reloader.Value();
        // The reloader is reached through the window, so it is looked up before the close and used
        // after it.
        self->_windowsService->CloseTopmostWindow({});
        reloader.NextLevel();
    });
}

// Leaves by switching the game's state, with no advert and no closing of the window here.
void WinLevelWindow::GoToLobby() {
    _stateMachine->Enter<States::LobbyState, std::string>("Game");
}

// The level number is compared with the count of map entries, so levels count from 1: with 40
// entries, 40 is the last level and 39 is not.
bool WinLevelWindow::IsLastLevel() const {
    return _userDatabase->CurrentLevel() == static_cast<int>(_userDatabase->LevelMapDates().size());
}

// Switches the whole button object on or off; whether it takes presses is set apart from this, as
// NextLevel does.
void WinLevelWindow::ShowNextLevelButton(bool value) {
    nextLevel->GetGameObject().SetActive(value);
}

} // namespace UIManagement::GameWindows
