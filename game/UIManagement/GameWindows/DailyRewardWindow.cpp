#include "game/UIManagement/GameWindows/DailyRewardWindow.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Text.h"
#include "game/Services/AllServices.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/TimerService/Timer.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardEntity.h"

namespace UIManagement::GameWindows {

using Services::DailyRewardService::ClaimType;

DailyRewardWindow::~DailyRewardWindow() = default;

void DailyRewardWindow::Start() {
    _dailyRewardService = _services->Single<Services::DailyRewardService::IDailyRewardService>();
    _dailyRewardService->TryOpenReward();
    std::vector<Engine::Ref<Services::DailyRewardService::IDailyRewardEntity>> entities(
        dailyRewardEntities.begin(), dailyRewardEntities.end());
    _dailyRewardService->SetupEntities(std::move(entities));

    std::vector<Tools::SetCurrentObject::Panel*> panels;
    for (auto& panel : containersGroups) {
        panels.push_back(&panel);
    }
    _currentSetuper =
        std::make_unique<Tools::SetCurrentObject::CurrentSetuper<Tools::SetCurrentObject::Panel>>(panels, "");
    ButtonSetup(_dailyRewardService->IsReadyToClaim());

    commonClaim->Init().AddListener([this] { Claim(ClaimType::CommonClaim); });
    // The click is heard whole before the advert covers the window.
    doubleClaim->Init().SetInvokeDelay(0.0F).AddListener([this] { Claim(ClaimType::DoubleClaim); });
}

// A doubled claim pays when its advert grants the reward, which may come after this window has gone.
void DailyRewardWindow::Claim(ClaimType claimType) {
    const Engine::Ref<DailyRewardWindow> self(*this);
    _dailyRewardService->GetReward(claimType, [self] {
        if (self) {
            self->ButtonSetup(false);
        }
    });
}

void DailyRewardWindow::ButtonSetup(bool isShown) {
    SetActiveClosable(!isShown);
    _currentSetuper->SetCurrent(isShown ? ButtonsPanel : TextPanel);
    if (isShown) {
        _timer.reset();
    } else {
        StartCountdown();
    }
}

void DailyRewardWindow::StartCountdown() {
    _timer.reset();
    const auto timer = _dailyRewardService->GetRewardTimer();
    const bool counting = timer.hasTimer && timer.seconds > 0.0F;
    if (nextRewardText) {
        nextRewardText->GetGameObject().SetActive(counting);
    }
    if (!counting) {
        return;
    }
    const Engine::Ref<DailyRewardWindow> self(*this);
    _timer = std::make_unique<Services::TimerService::Timer>(
        timer.seconds, nextRewardText,
        [self] {
            if (self) {
                self->StartCoroutine(self->OnCountdownEnd());
            }
        },
        nullptr);
    _timer->StartTimer();
}

// The timer that ends is not dropped while it calls back: the window looks again on the next frame. Frame
// time and the wall clock may part a little, so a step not due yet is counted down once more.
Engine::Task<> DailyRewardWindow::OnCountdownEnd() {
    co_await Engine::NextFrame();
    _dailyRewardService->TryOpenReward();
    _dailyRewardService->UpdateStateEntities();
    ButtonSetup(_dailyRewardService->IsReadyToClaim());
}

void DailyRewardWindow::OnClosed() {
    commonClaim->RemoveListeners();
    doubleClaim->RemoveListeners();
}

void DailyRewardWindow::OnDestroy() {
    if (_timer) {
        _timer->Release();
    }
    Window::OnDestroy();
}

} // namespace UIManagement::GameWindows
