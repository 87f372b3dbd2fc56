#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/DailyRewardService/ClaimType.h"
#include "game/Services/ServicePtr.h"
#include "game/Tools/SetCurrentObject/CurrentSetuper.h"
#include "game/Tools/SetCurrentObject/Panel.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Text;
}
namespace Services::DailyRewardService {
class IDailyRewardService;
}
namespace Services::TimerService {
class Timer;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace UIManagement::GameWindows::DailyReward {
class DailyRewardEntity;
}

namespace UIManagement::GameWindows {

// The daily reward ladder, one view per step. While a step is ready the window offers its two claims (plain,
// or doubled by a rewarded advert) and cannot be closed without one; otherwise it says how long the next step
// is away and can be closed.
class DailyRewardWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.DailyRewardWindow";
    static constexpr std::string_view ButtonsPanel = "Buttons";
    static constexpr std::string_view TextPanel = "Text";

    Engine::Ref<Tools::Buttons::CustomButton> commonClaim;
    Engine::Ref<Tools::Buttons::CustomButton> doubleClaim;
    std::vector<Engine::Ref<DailyReward::DailyRewardEntity>> dailyRewardEntities;
    std::vector<Tools::SetCurrentObject::Panel> containersGroups;
    // The countdown to the next step, in the "Text" panel.
    Engine::Ref<Engine::Text> nextRewardText;

    ~DailyRewardWindow() override;

protected:
    void Start() override;
    void OnClosed() override;
    void OnDestroy() override;

private:
    void Claim(Services::DailyRewardService::ClaimType claimType);
    void ButtonSetup(bool isShown);
    void StartCountdown();
    // The next step came due while the window was open.
    Engine::Task<> OnCountdownEnd();

    Services::ServicePtr<Services::DailyRewardService::IDailyRewardService> _dailyRewardService;
    std::unique_ptr<Tools::SetCurrentObject::CurrentSetuper<Tools::SetCurrentObject::Panel>> _currentSetuper;
    std::unique_ptr<Services::TimerService::Timer> _timer;
};

} // namespace UIManagement::GameWindows
