#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"

namespace Engine {
class Transform;
}
namespace Services::AchievementsService {
class IAchievementsService;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}

namespace UILogic {

// The button that opens the achievements' window. Its mark grows in while some achievement can be claimed
// and shrinks away once none can, whether the window is open or not; shrunk, it is inactive.
class AchievementOpenerButton final : public Engine::Component {
public:
    static constexpr float MarkDuration = 0.5F;

    Engine::Ref<Engine::Transform> mark;
    Engine::Ref<Tools::Buttons::CustomButton> button;

    void SetActiveMark(bool value);
    void HideMark() { SetActiveMark(false); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<Services::AchievementsService::IAchievementsService> _achievementService;
    Engine::Subscription _showMark;
};

} // namespace UILogic
