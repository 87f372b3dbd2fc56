#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"

#include <vector>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine
namespace States {
class GameStateMachine;
}
namespace Services::DataManagementService {
class IUserDatabaseProvider;
}
namespace Services::AudioService {
class IAudioService;
}

namespace UILogic {

class ChangeLevelBg;
class LevelMapStars;

// One level of the map: locked (a lock over it, its number and stars hidden, not pressable), open (the
// current level's look, empty stars) or completed (the default look with its stars lit). Pressed, it plays
// its level. Which of the three it shows is fixed when the map is built.
class LevelButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> levelNumberText;
    Engine::Ref<ChangeLevelBg> mainImage;
    Engine::Ref<Engine::GameObject> block;
    // In order; each starts with its empty look, as SetStars only lights.
    std::vector<Engine::Ref<LevelMapStars>> stars;
    Engine::Ref<Engine::GameObject> starsParent;

    void Construct(States::GameStateMachine& stateMachine, int level, bool isOpened, bool isCompleted,
                   Services::DataManagementService::IUserDatabaseProvider& userDatabaseProvider,
                   int starCount);

    void SetCompletedLevel(int starCount);
    void OpenLevel();
    void BlockLevel();
    void SetStars(int starCount);
    void HideShowStarsByParam(bool show);
    // The click: the level becomes the current one and starts.
    void LoadLevel();

    [[nodiscard]] int Level() const { return _level; }

protected:
    void Start() override;

private:
    void SetInteractable(bool interactable);

    bool _isOpened = false;
    bool _isCompleted = false;
    int _starCount = 0;
    int _level = 0;
    // Both live as long as the game.
    States::GameStateMachine* _stateMachine = nullptr;
    Services::DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    Engine::Subscription _click;
};

} // namespace UILogic
