#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"

#include <memory>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine
namespace Services::DailyRewardService {
class IDailyRewardService;
}
namespace Services::TimerService {
class Timer;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}

namespace GameLogic::Lobby {

// The lobby's daily reward button: the countdown to the next step while one runs, else the mark that a step
// is ready. Pressing it opens the daily reward window.
class LobbyDailyReward final : public Engine::Component {
public:
    Engine::Ref<Tools::Buttons::CustomButton> rewardButton;
    Engine::Ref<Engine::Text> timerText;
    // The countdown's group.
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::GameObject> markGO;
    std::unique_ptr<Services::TimerService::Timer> timer;

    ~LobbyDailyReward() override;

protected:
    void Start() override;
    // Shown again, it counts from the time left now.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void SetTimer();
    void StartTimer();
    void StopTimer();

    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<Services::DailyRewardService::IDailyRewardService> _dailyRewardService;
    Engine::Subscription _onClaim;
    bool _started = false;
};

} // namespace GameLogic::Lobby
