#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LevelMapState.h"
#include "game/States/LoadLevelState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/ExitGameWindow.h"
#include "game/UIManagement/GameWindows/RateOurGameWindow.h"
#include "game/UIManagement/GameWindows/SettingsWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "tests/game/support/GameTest.h"

#include <gtest/gtest.h>

namespace {

using UIManagement::GameWindows::ExitGameWindow;

// Enough frames for a launch into the lobby and the windows it opens on entry.
constexpr int LaunchFrames = 150;

class ExitQuestion : public TestSupport::GameTest {
protected:
    [[nodiscard]] static Services::DataManagementService::IUserDatabaseProvider& Progress() {
        return Registry().Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
    }
    [[nodiscard]] static UIManagement::UIWindows::IWindowsService& Windows() {
        return *Registry().Single<UIManagement::UIWindows::IWindowsService>();
    }
    void TapButton(const Tools::Buttons::CustomButton& button) {
        const Engine::Rect area =
            dynamic_cast<const Engine::RectTransform&>(button.GetTransform()).ScreenRect();
        platform->InjectTap({area.x + 0.5F * area.width, area.y + 0.5F * area.height});
        Step(60);
    }
};

// The back key in the lobby asks; yes closes the game as a player's quit does, so what changed since the last
// save is kept.
TEST_F(ExitQuestion, YesOnTheBackKeysQuestionClosesTheGameAndKeepsTheProgress) {
    Launch();
    Step(LaunchFrames);
    Relaunch();
    Step(LaunchFrames);
    ASSERT_EQ(ActiveScene(), "Lobby");
    // The windows that open on entry (the daily gift) are closed as a player in a hurry does.
    for (int i = 0; i < 3 && Windows().TopmostWindow(); ++i) {
        Windows().CloseTopmostWindow({});
        Step(60);
    }
    ASSERT_FALSE(Windows().TopmostWindow());
    Progress().SetCurrentLevel(3);

    platform->InjectKeyPress(Engine::KeyCode::Escape);
    Step(60);
    auto* question = dynamic_cast<ExitGameWindow*>(Windows().TopmostWindow().Get());
    ASSERT_NE(question, nullptr);
    TapButton(*question->yesBtn);
    ASSERT_TRUE(app->HasQuit());

    Relaunch();
    Step(LaunchFrames);
    EXPECT_EQ(Progress().CurrentLevel(), 3);
}

// From the lobby on, its back-key listener hears the key beside the scene's own handler: one press acts once.
// On the map it closes the window and the map stays; in a level, over the error window that an offline rate
// button opened, it closes the error and leaves the request under it as it was (still recorded as shown).
TEST_F(ExitQuestion, OnePressOfTheBackKeyActsOnceAfterTheLobby) {
    using UIManagement::GameWindows::RateOurGameWindow;
    Launch();
    Step(LaunchFrames);
    NewItemsShownBefore(Progress().CurrentLevel());
    Relaunch();
    Step(LaunchFrames);
    ASSERT_EQ(ActiveScene(), "Lobby");
    const auto closeAll = [this] {
        for (int i = 0; i < 3 && Windows().TopmostWindow(); ++i) {
            Windows().CloseTopmostWindow({});
            Step(60);
        }
    };
    const auto pressBack = [this] {
        platform->InjectKeyPress(Engine::KeyCode::Escape);
        Step(90);
    };

    Bootstrapper()->GetGame()->StateMachine().Enter<States::LevelMapState, std::string>("Lobby");
    Step(LaunchFrames);
    ASSERT_EQ(ActiveScene(), "LevelMap");
    closeAll();
    Windows().OpenInCurrentLayer<UIManagement::GameWindows::SettingsWindow>();
    Step(60);
    pressBack();
    EXPECT_EQ(ActiveScene(), "LevelMap");
    EXPECT_FALSE(Windows().TopmostWindow());

    Bootstrapper()->GetGame()->StateMachine().Enter<States::LoadLevelState, std::string>("Game");
    Step(LaunchFrames);
    ASSERT_EQ(ActiveScene(), "Game");
    closeAll();
    Windows().OnceOpenInCurrentLayer<RateOurGameWindow>();
    Step(60);
    platform->SetInternetReachable(false);
    TapButton(*dynamic_cast<RateOurGameWindow&>(Windows().TopmostWindow().Value()).rateUs);
    ASSERT_EQ(Windows().TopmostWindow()->GetGameObject().Name(), "ErrorWindow");
    pressBack();
    const auto left = Windows().TopmostWindow();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetGameObject().Name(), "RateOurGameWindow");
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(std::string(RateOurGameWindow::FullName)))
        << "the request under the error took the press too";
}

} // namespace
