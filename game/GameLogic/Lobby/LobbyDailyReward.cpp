/*
 * Keeps the lobby's reward button showing either a running countdown or the ready mark. Start
 * fetches the services, and Listen then reads the time left from the reward service and subscribes
 * to its claims. A claim starts a new countdown, and the countdown's end brings the mark back.
 * Disabling drops the subscription and pauses the timer; enabling again goes through Listen once
 * more.
 */
#include "game/GameLogic/Lobby/LobbyDailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Services/AllServices.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/TimerService/Timer.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/DailyRewardWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace GameLogic::Lobby {

LobbyDailyReward::~LobbyDailyReward() = default;

void LobbyDailyReward::Start() {
    const auto& services = Services::AllServices::Container();
    _windowsService = services.Single<UIManagement::UIWindows::IWindowsService>();
    _dailyRewardService = services.Single<Services::DailyRewardService::IDailyRewardService>();
    rewardButton->Init().AddListener([this] {
        _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::DailyRewardWindow>();
        _dailyRewardService->FirstTimeShowLog();
    });
    _started = true;
    Listen();
}

// An enable can come before Start, when the services are not fetched yet, so Start makes the first
// Listen call itself.
void LobbyDailyReward::OnEnable() {
    if (_started) {
        Listen();
    }
}

void LobbyDailyReward::Listen() {
    SetTimer();
    _onClaim = _dailyRewardService->OnClaim().Subscribe([this] { StartTimer(); });
}

void LobbyDailyReward::OnDisable() {
    _onClaim.Reset();
    if (timer) {
        timer->PauseTimer();
    }
}

void LobbyDailyReward::OnDestroy() {
    _onClaim.Reset();
    timer.reset();
}

void LobbyDailyReward::SetTimer() {
    const auto remaining = _dailyRewardService->GetRewardTimer();
    if (!remaining.hasTimer || remaining.seconds < 0.0F) {
        StopTimer();
    } else {
        StartTimer();
    }
}

void LobbyDailyReward::StartTimer() {
    const auto remaining = _dailyRewardService->GetRewardTimer();
    if (!remaining.hasTimer) {
        return;
    }
    // The old timer goes before the new one is built; with the assignment alone both would exist
    // for a moment on the same timerText.
    timer.reset();
    timer = std::make_unique<Services::TimerService::Timer>(
        remaining.seconds, timerText, [this] { StopTimer(); }, nullptr);
    if (container) {
        container->SetActive(true);
    }
    if (markGO) {
        markGO->SetActive(false);
    }
    timer->StartTimer();
}

void LobbyDailyReward::StopTimer() {
    // This also runs as the timer's own end callback, so the timer is only paused here; destroying
    // it would pull it away from under its running call.
    if (timer) {
        timer->PauseTimer();
    }
    if (container) {
        container->SetActive(false);
    }
    if (markGO) {
        markGO->SetActive(true);
    }
}

} // namespace GameLogic::Lobby
