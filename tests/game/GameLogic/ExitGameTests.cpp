#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/ExitGameWindow.h"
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

} // namespace
