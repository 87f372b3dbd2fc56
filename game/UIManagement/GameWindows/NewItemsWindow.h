#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Factory {
class IGameFactory;
class IHolderFactory;
} // namespace Factory
namespace GameLogic {
class Model;
class NewItemsModelHolder;
} // namespace GameLogic
namespace Services::AchievementsService {
class IAchievementsService;
}
namespace Services::AudioService {
class IAudioService;
}
namespace Services::DataManagementService {
class IUserDatabaseProvider;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The kinds a level brings for the first time, shown one by one on turning stands before play begins; play
// drops them one after another onto the field, where they are items of the level like the others. The
// payload (the level number) only keys the record that the window was shown for that level.
class NewItemsWindow final : public UIWindows::Windows::PayloadWindow<std::string> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.NewItemsWindow";
    static constexpr int GetNewItemsProgress = 6;
    static constexpr float PlacedWait = 0.5F;
    static constexpr float DropStep = 0.05F;
    static constexpr float DroppedWait = 0.5F;

    // What the window is doing; the play button and the back action work only while Ready.
    enum class Stage : std::uint8_t { Showing, Placing, Ready, Dropping };

    // The places of the stands, in order; the template has six.
    std::vector<Engine::Ref<Engine::Transform>> folders;
    Engine::Ref<Tools::Buttons::CustomButton> playButton;

    [[nodiscard]] Stage CurrentStage() const { return _stage; }
    // The new items, in the order they were made.
    [[nodiscard]] const std::vector<Engine::Ref<GameLogic::Model>>& Models() const { return _models; }

protected:
    void Start() override;
    void OnOpened(std::string payload) override;
    void OnBackClick() override;

private:
    Engine::Task<> PlaceModels();
    Engine::Task<> DropModels();
    void Drop();
    void SetPlayInteractable(bool value);

    Stage _stage = Stage::Showing;
    Services::ServicePtr<Factory::IGameFactory> _gameFactory;
    Services::ServicePtr<Factory::IHolderFactory> _holderFactory;
    Services::ServicePtr<Services::AchievementsService::IAchievementsService> _achievementService;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    Services::DataManagementService::IUserDatabaseProvider* _userDatabase = nullptr;
    std::vector<Engine::Ref<GameLogic::Model>> _models;
    std::vector<Engine::Ref<GameLogic::NewItemsModelHolder>> _modelsHolder;
};

} // namespace UIManagement::GameWindows
