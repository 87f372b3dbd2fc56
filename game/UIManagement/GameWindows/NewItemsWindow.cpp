/*
 * Presents a level's new items on stands and then drops them into play, as two coroutines guarded
 * by _stage. Start has the models made, OnOpened runs PlaceModels, and play or back runs
 * DropModels once the stage is Ready. Start must come before OnOpened, since placing uses the
 * factories and models that Start fetches. Both coroutines pair model and stand by the same index.
 */
#include "game/UIManagement/GameWindows/NewItemsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "game/Factory/IGameFactory.h"
#include "game/Factory/IHolderFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/NewItemsModelHolder.h"
#include "game/GameLogic/RotateModel.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <stdexcept>

namespace UIManagement::GameWindows {

using Services::DataManagementService::AchievementsType;

void NewItemsWindow::Start() {
    playButton->Init().AddListener([this] { Drop(); });
    auto& services = Services::AllServices::Container();
    _gameFactory = services.Single<Factory::IGameFactory>();
    _holderFactory = services.Single<Factory::IHolderFactory>();
    _achievementService = services.Single<Services::AchievementsService::IAchievementsService>();
    _audioService = services.Single<Services::AudioService::IAudioService>();
    _audioService->Play(Services::AudioService::SoundName::NewItemsWindowOpen);
    _userDatabase =
        &services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();

    // CreateNewItems has to run before NewModels is read, since the list it fills is the one both
    // coroutines walk.
    _gameFactory->CreateNewItems(std::to_string(_userDatabase->CurrentLevel()), folders);
    _models = _gameFactory->NewModels();
    // The count is a side matter: without the achievements the items are still shown and played.
    if (_achievementService) {
        _achievementService->IncreaseAchievementProgress(AchievementsType::GetNewItems, GetNewItemsProgress);
    }
    // Play stays off from here until PlaceModels reaches Ready.
    SetPlayInteractable(false);
}

void NewItemsWindow::OnOpened(std::string /*payload*/) {
    StartCoroutine(PlaceModels());
}

Engine::Task<> NewItemsWindow::PlaceModels() {
    _stage = Stage::Placing;
    _holderFactory->CreateNewItemsHolders(folders);
    _modelsHolder.clear();
    for (const Engine::Ref<Engine::GameObject>& stand : _holderFactory->NewItemsHolders()) {
        auto* holder = stand->GetComponent<GameLogic::NewItemsModelHolder>();
        // All stands are checked before the first model is placed, so a bad one fails the placing
        // as a whole, not halfway through.
        if (!holder) {
            throw std::runtime_error("A new-items stand has no NewItemsModelHolder");
        }
        _modelsHolder.emplace_back(*holder);
    }
    SetPlayInteractable(false);
    for (std::size_t i = 0; i < _models.size(); ++i) {
        // With fewer stands than models, at throws std::out_of_range; stands beyond the last model
        // are not used.
        GameLogic::NewItemsModelHolder& holder = _modelsHolder.at(i).Value();
        holder.SetModelIntoHolder(_models[i].Value());
        // Awaited inside the loop, so the next item starts only when this one has finished.
        co_await _models[i]->SetModelToNewItemHolder(holder);
    }
    co_await Engine::Delay(PlacedWait);
    // Drop looks at the stage and the player at the button, so the two change together.
    _stage = Stage::Ready;
    SetPlayInteractable(true);
}

// Back does the same as play: it drops the items instead of closing at once, so the field still
// gets them.
void NewItemsWindow::OnBackClick() {
    Drop();
}

// Only once the items stand ready: while they are being placed or dropped, a press does nothing.
void NewItemsWindow::Drop() {
    if (_stage == Stage::Ready) {
        StartCoroutine(DropModels());
    }
}

Engine::Task<> NewItemsWindow::DropModels() {
    // Set before the first wait, so that a second press or back action during the drop is turned
    // away by Drop.
    _stage = Stage::Dropping;
    SetPlayInteractable(false);
    for (std::size_t i = 0; i < _models.size(); ++i) {
        if (const auto& rotator = _modelsHolder.at(i)->rotateModel) {
            rotator->Stop();
        }
        // The argument grows with the index, 0 for the first item, 0.05 for the second and 0.1 for
        // the third, and each fall is awaited before the next begins.
        co_await _models[i]->FallDown(static_cast<float>(i) * DropStep);
    }
    co_await Engine::Delay(DroppedWait);
    // The field layer is given only after the last fall and the wait; a model that has gone in the
    // meantime is skipped.
    for (const Engine::Ref<GameLogic::Model>& model : _models) {
        if (model) {
            model->GetGameObject().SetLayer(GameLogic::Model::FieldLayer);
        }
    }
    _gameFactory->ClearNewModels();
    // The stands go now: drawn above the window, they would not fade with it as it closes.
    for (const Engine::Ref<Engine::GameObject>& stand : _holderFactory->NewItemsHolders()) {
        if (stand) {
            Engine::Destroy(*stand);
        }
    }
    // Otherwise the factory would go on listing stands that have just been destroyed.
    _holderFactory->SetNewItemsHolders({});
    _windowsService->CloseTopmostWindow({});
}

// The engine button follows too, so that whoever taps by the button's state sees what a player sees.
void NewItemsWindow::SetPlayInteractable(bool value) {
    playButton->SetInteractable(value);
    if (playButton->button) {
        playButton->button->SetInteractable(value);
    }
}

} // namespace UIManagement::GameWindows
