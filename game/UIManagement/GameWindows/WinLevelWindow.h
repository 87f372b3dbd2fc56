#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Image;
class Text;
} // namespace Engine
namespace Ads {
class IGlobalAdService;
}
namespace GameLogic {
class ReloadScene;
}
namespace Services {
class IGameLogic;
}
namespace Services::AudioService {
class IAudioService;
class IVibrationService;
} // namespace Services::AudioService
namespace Services::DataManagementService {
class IUserDatabaseProvider;
}
namespace Services::EndLevelRewardService {
class IEndLevelRewardService;
}
namespace Services::FirebaseService {
class IAnalyticService;
}
namespace Tools {
class FadePanel;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace UILogic {
class EndLevelRewardFactory;
class StarAnimation;
} // namespace UILogic

namespace UIManagement::GameWindows {

// The window of a won level: its stars one by one, flown into the stars-bonus bar, which fills from the old
// total to the new; a full bar opens the gift box and pays the next gift, once more for a rewarded advert.
// The next-level button goes on through a paced interstitial, or to the lobby after the last level.
class WinLevelWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.WinLevelWindow";
    static constexpr std::string_view OpenTrigger = "open";
    // Real seconds of the sequences.
    static constexpr double StarsDelay = 0.3;
    static constexpr double StarStep = 0.1;
    static constexpr double FlightDelay = 0.2;
    static constexpr double BarDelay = 1.6;
    static constexpr float BarFillDuration = 0.5F;
    // Game seconds between the gift box opening and the gift showing.
    static constexpr double GiftDelay = 0.3;

    Engine::Ref<Tools::Buttons::CustomButton> nextLevel;
    Engine::Ref<Tools::Buttons::CustomButton> getDouble;
    Engine::Ref<GameLogic::ReloadScene> reloader;
    std::vector<Engine::Ref<UILogic::StarAnimation>> stars;
    Engine::Ref<Engine::Image> bonusProgress;
    Engine::Ref<Engine::Text> starProgressText;
    Engine::Ref<Engine::Text> gotAllStars;
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> fireworks;
    Engine::Ref<UILogic::EndLevelRewardFactory> factory;
    Engine::Ref<Tools::FadePanel> progressBarPanel;
    Engine::Ref<Tools::FadePanel> rewardPanel;

protected:
    void OnConstruct() override;
    void OnOpened() override;

private:
    Engine::Task<> StarSequence();
    Engine::Task<> BonusSequence();
    Engine::Task<> RewardStep();
    void DoubleReward();
    void NextLevel();
    void GoToLobby();
    [[nodiscard]] bool IsLastLevel() const;
    void ShowNextLevelButton(bool value);

    Services::ServicePtr<Services::IGameLogic> _gameLogic;
    Services::ServicePtr<Services::EndLevelRewardService::IEndLevelRewardService> _endLevelRewardService;
    Services::ServicePtr<Ads::IGlobalAdService> _adService;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    Services::ServicePtr<Services::AudioService::IVibrationService> _vibrationService;
    Services::ServicePtr<Services::FirebaseService::IAnalyticService> _analyticService;
    Services::DataManagementService::IUserDatabaseProvider* _userDatabase = nullptr;
};

} // namespace UIManagement::GameWindows
