#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"

namespace Engine {
class RectTransform;
class ScrollRect;
class Text;
class Transform;
} // namespace Engine
namespace States {
class GameStateMachine;
}
namespace Infrastructure {
class SceneLoader;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace Services::DataManagementService {
class IUserDatabaseProvider;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace GameLogic {
class ExitGame;
}

namespace UILogic {

class CoinCounter;

// The level map: one button per level in a vertical scroll list, scrolled so that the first unfinished level
// is in view, the player's coins, and the ways back to the lobby, to the achievements and to the shop. The
// menu factory finds the map's overlay by this component; the level map state constructs it.
class LevelMap final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> coinsCountText;
    // The counter around coinsCountText that shows coins arriving; without one the text is written plainly.
    Engine::Ref<CoinCounter> coinCounter;
    Engine::Ref<Tools::Buttons::CustomButton> lobbyBtn;
    Engine::Ref<Tools::Buttons::CustomButton> achievementsBtn;
    Engine::Ref<Tools::Buttons::CustomButton> marketBtn;
    // Its children are the level buttons, child i the button of the i-th level record.
    Engine::Ref<Engine::Transform> levelsParent;
    Engine::Ref<GameLogic::ExitGame> _exitGame;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> contentPanel;

    void Construct(States::GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
                   Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                   Services::DataManagementService::IUserDatabaseProvider& userDatabaseProvider);

    // Scrolls the content so that target stands in the middle of the view, or as near as the ends allow.
    void SnapTo(const Engine::RectTransform& target);

protected:
    void Start() override;

private:
    void SetText();
    void SetLevelBtns();
    void OpenLobby();
    void OpenAchievementWindow();
    void OpenMarket();

    // These live as long as the game.
    States::GameStateMachine* _stateMachine = nullptr;
    Infrastructure::SceneLoader* _sceneLoader = nullptr;
    Services::DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Engine::Subscription _valueChanged;
};

} // namespace UILogic
