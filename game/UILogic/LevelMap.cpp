/*
 * Fills the level map from the user's data and routes its buttons to other screens. Construct
 * stores the services, subscribes to value changes, and then writes the coins and sets up the
 * level buttons. Later changes refresh the coins alone; the level buttons are set up once. While
 * walking the levels it also scrolls to the last uncompleted one.
 */
#include "game/UILogic/LevelMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/ExitGame.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LoadingScene.h"
#include "game/States/LobbyState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/CoinCounter.h"
#include "game/UILogic/LevelButton.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"
#include "game/UIManagement/GameWindows/MarketWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <algorithm>
#include <string>

namespace UILogic {

using Services::DataManagementService::PropertyType;

// The pointers are stored before the two setters run because both read them, and SetLevelBtns does
// so without a null check.
void LevelMap::Construct(States::GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
                         Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                         Services::DataManagementService::IUserDatabaseProvider& userDatabaseProvider) {
    _stateMachine = &stateMachine;
    _sceneLoader = &sceneLoader;
    _windowsService = windowsService;
    _userDatabaseProvider = &userDatabaseProvider;
    if (_exitGame) {
        _exitGame->Construct(windowsService, stateMachine);
    }
    _valueChanged = userDatabaseProvider.OnValueChanged().Subscribe([this] { SetText(); });
    // The subscription reports later changes, so the present count is written here once.
    SetText();
    SetLevelBtns();
}

// The handlers use what Construct stored, so the map must be constructed before one of these
// buttons is pressed.
void LevelMap::Start() {
    if (lobbyBtn) {
        lobbyBtn->Init().AddListener([this] { OpenLobby(); });
    }
    if (achievementsBtn) {
        achievementsBtn->Init().AddListener([this] { OpenAchievementWindow(); });
    }
    if (marketBtn) {
        marketBtn->Init().AddListener([this] { OpenMarket(); });
    }
}

void LevelMap::SetText() {
    if (!_userDatabaseProvider) {
        return;
    }
    const int coins = _userDatabaseProvider->GetPropertyCount(PropertyType::Coins);
    if (coinCounter) {
        coinCounter->Show(coins);
    } else if (coinsCountText) {
        coinsCountText->text = std::to_string(coins);
    }
}

void LevelMap::SetLevelBtns() {
    auto& levels = _userDatabaseProvider->LevelMapDates();
    // A missing parent counts as zero buttons, which keeps the loop below from touching it.
    const std::size_t buttons = levelsParent ? levelsParent->ChildCount() : 0;
    if (buttons < levels.size()) {
        // The map shows the levels it has buttons for rather than reaching past them.
        Engine::Debug::LogError("The level map has " + std::to_string(buttons) + " buttons for " +
                                std::to_string(levels.size()) + " levels");
    }
    const int lastUncompleted = _userDatabaseProvider->LastUncompletedLevel();
    // With 10 buttons and 12 levels the first 10 are set up; buttons beyond the last level are not
    // constructed.
    for (std::size_t i = 0; i < std::min(buttons, levels.size()); ++i) {
        Engine::Transform& child = levelsParent->GetChild(i);
        const int number = static_cast<int>(i) + 1;
        // Levels are compared by their place in the list, counted from 1, and not by levelID. If
        // the last uncompleted is 4, places 1 to 4 are open and the map scrolls to the fourth
        // child. This precedes the button lookup, so a child without a LevelButton can still be
        // scrolled to.
        if (number == lastUncompleted) {
            if (const auto* target = Engine::RectTransform::Of(&child)) {
                SnapTo(*target);
            }
        }
        auto* button = child.GetGameObject().GetComponent<LevelButton>();
        if (!button) {
            continue;
        }
        const auto& record = levels[i];
        button->Construct(*_stateMachine, record.levelID, number <= lastUncompleted, record.starsCount > 0,
                          *_userDatabaseProvider, record.starsCount);
    }
}

void LevelMap::SnapTo(const Engine::RectTransform& target) {
    if (!scrollRect || !contentPanel) {
        return;
    }
    // The rectangles read below come from the layout, which may not have been worked out yet for a
    // map that was just built.
    Engine::Canvas::ForceUpdateCanvases();
    // ScreenRect measures in pixels and the viewport's rect in canvas units; this factor brings
    // both to canvas units.
    const float pixelsPerUnit = contentPanel->PixelsPerUnit();
    const auto* viewport = Engine::RectTransform::Of(contentPanel->Parent());
    if (pixelsPerUnit <= 0.0F || !viewport) {
        return;
    }
    // How far below the content's top the target's middle lies, and so how far to scroll to bring it to the
    // middle of the view; the scroll list keeps that within its ends.
    const Engine::Rect content = contentPanel->ScreenRect();
    const Engine::Rect place = target.ScreenRect();
    // Screen y grows upwards, so the content's top is y plus height. With content at y 0 and 3000
    // high, a target at y 1900 and 200 high, and 2 pixels per unit, the depth is (3000 - 2000) / 2
    // = 500.
    const float depth = (content.y + content.height - (place.y + 0.5F * place.height)) / pixelsPerUnit;
    const float viewHeight = viewport->GetRect().height;
    const float range = content.height / pixelsPerUnit - viewHeight;
    // Content no taller than the view has nothing to scroll, and its range must not become the
    // divisor below.
    if (range <= 0.0F) {
        return;
    }
    const float offset = depth - 0.5F * viewHeight;
    // Position 1 is the top and 0 the bottom, hence the subtraction. Continuing the example with a
    // view 500 high, the range is 1000 and the offset 250, giving 0.75; a target at depth 100 has
    // offset -150 and is held at the top.
    scrollRect->SetVerticalNormalizedPosition(1.0F - std::clamp(offset / range, 0.0F, 1.0F));
}

void LevelMap::OpenLobby() {
    // The lobby state receives the name of the scene the player is leaving.
    _stateMachine->Enter<States::LobbyState, std::string>(
        std::string(States::ToString(States::LoadingScene::LevelMap)));
}

void LevelMap::OpenAchievementWindow() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::AchievementWindow>();
}

void LevelMap::OpenMarket() {
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::MarketWindow>(
        UIManagement::GameWindows::MarketWindowType::PurchasePanel);
}

} // namespace UILogic
