/*
 * Shows one level of the map as locked, open or completed, and starts that level when pressed.
 * Construct stores the level's data and subscribes to the click, and Start later turns the stored
 * flags into one of the three looks. It therefore has to be constructed before Start runs, or the
 * default flags show it as locked.
 */
#include "game/UILogic/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LoadLevelState.h"
#include "game/UILogic/ChangeLevelBg.h"
#include "game/UILogic/LevelMapStars.h"

#include <algorithm>
#include <string>

namespace UILogic {

using Services::AudioService::IAudioService;
using Services::AudioService::SoundName;

void LevelButton::Construct(States::GameStateMachine& stateMachine, int level, bool isOpened,
                            bool isCompleted,
                            Services::DataManagementService::IUserDatabaseProvider& userDatabaseProvider,
                            int starCount) {
    if (levelNumberText) {
        levelNumberText->text = std::to_string(level);
    }
    _stateMachine = &stateMachine;
    _level = level;
    _isOpened = isOpened;
    _isCompleted = isCompleted;
    _userDatabaseProvider = &userDatabaseProvider;
    _starCount = starCount;
    _audioService = Services::AllServices::Container().Single<IAudioService>();
    if (button) {
        _click = button->onClick.Subscribe([this] { LoadLevel(); });
    }
}

// The lock is tested first, so a level that is not opened shows as locked even if it is marked
// completed.
void LevelButton::Start() {
    if (!_isOpened) {
        BlockLevel();
    } else if (_isCompleted) {
        SetCompletedLevel(_starCount);
    } else {
        OpenLevel();
    }
}

void LevelButton::BlockLevel() {
    if (block) {
        block->SetActive(true);
    }
    SetInteractable(false);
    HideShowStarsByParam(false);
    if (levelNumberText) {
        levelNumberText->GetGameObject().SetActive(false);
    }
}

void LevelButton::OpenLevel() {
    if (block) {
        block->SetActive(false);
    }
    if (mainImage) {
        mainImage->SetCurrentLevelSprite();
    }
    SetInteractable(true);
    // Only the parent is shown here; no star is lit, so each keeps the look it already has.
    HideShowStarsByParam(true);
}

void LevelButton::SetCompletedLevel(int starCount) {
    if (block) {
        block->SetActive(false);
    }
    if (mainImage) {
        mainImage->SetDefaultSprite();
    }
    SetInteractable(true);
    SetStars(starCount);
}

// Lights stars from the front and does not empty the rest, so a smaller count on a later call
// leaves earlier stars lit. With three stars, a count of 5 lights three and a count of -1 lights
// none.
void LevelButton::SetStars(int starCount) {
    HideShowStarsByParam(true);
    // A count beyond the stars there are lights them all rather than reaching past them.
    const auto lit = static_cast<std::size_t>(std::clamp(starCount, 0, static_cast<int>(stars.size())));
    for (std::size_t i = 0; i < lit; ++i) {
        if (stars[i]) {
            stars[i]->SetActiveStar();
        }
    }
}

// Switches the common parent, so the single stars keep their lit or empty look while hidden.
void LevelButton::HideShowStarsByParam(bool show) {
    if (starsParent) {
        starsParent->SetActive(show);
    }
}

void LevelButton::LoadLevel() {
    // Both pointers are null until Construct has run; a direct call before that does nothing.
    if (!_stateMachine || !_userDatabaseProvider) {
        return;
    }
    if (_audioService) {
        _audioService->Play(SoundName::ButtonClick);
    }
    // The level is recorded before the state change, so that it is already current when the new
    // state is entered.
    _userDatabaseProvider->SetCurrentLevel(_level);
    _stateMachine->Enter<States::LoadLevelState, std::string>(States::LoadLevelState::GameScene);
}

void LevelButton::SetInteractable(bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

} // namespace UILogic
