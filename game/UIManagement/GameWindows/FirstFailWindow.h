#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/GameWindows/FirstFailWindowType.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <string_view>

namespace Engine {
class Text;
}
namespace Ads {
class IGlobalAdService;
}
namespace GameLogic {
class ReloadScene;
}
namespace Services {
class IGameLogic;
}
namespace Services::CollectService {
class ICollector;
}
namespace Services::ModelHoldersService {
class IHolder;
}
namespace Services::FirebaseService {
class IAnalyticService;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The window of the first failure of a level in one way: a continue for a rewarded advert (more time after a
// time-out, the last items of the row back on the field after a full row), a restart or the lobby.
class FirstFailWindow final : public UIWindows::Windows::PayloadWindow<FirstFailWindowType> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.FirstFailWindow";
    static constexpr float ContinueSeconds = 30.0F;

    Engine::Ref<Tools::Buttons::CustomButton> continueBtn;
    Engine::Ref<Tools::Buttons::CustomButton> homeBtn;
    Engine::Ref<Tools::Buttons::CustomButton> restartBtn;
    Engine::Ref<GameLogic::ReloadScene> reloader;
    Engine::Ref<Engine::Text> desc;

protected:
    void OnOpening(FirstFailWindowType payload) override;
    void Start() override;

private:
    void Continue(FirstFailWindowType type);
    void Restart();
    void Home();
    void TakeServices();

    Services::ServicePtr<Services::CollectService::ICollector> _collector;
    Services::ServicePtr<Services::ModelHoldersService::IHolder> _holder;
    Services::ServicePtr<Services::IGameLogic> _gameLogic;
    Services::ServicePtr<Ads::IGlobalAdService> _adService;
    Services::ServicePtr<Services::FirebaseService::IAnalyticService> _analyticService;
};

} // namespace UIManagement::GameWindows
