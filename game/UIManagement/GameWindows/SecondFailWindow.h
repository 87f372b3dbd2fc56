#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>

namespace Engine {
class Button;
}
namespace Ads {
class IGlobalAdService;
}
namespace Services::FirebaseService {
class IAnalyticService;
}

namespace UIManagement::GameWindows {

// The window of a second failure of a level in the same way: no continue, only a restart or the lobby.
class SecondFailWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.SecondFailWindow";

    // Plain buttons: they make no click sound of their own.
    Engine::Ref<Engine::Button> homeBtn;
    Engine::Ref<Engine::Button> restartBtn;

protected:
    void OnOpening() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Restart();
    void Home();

    Services::ServicePtr<Services::FirebaseService::IAnalyticService> _analyticService;
    Services::ServicePtr<Ads::IGlobalAdService> _adService;
    Engine::Subscription _home;
    Engine::Subscription _restart;
};

} // namespace UIManagement::GameWindows
