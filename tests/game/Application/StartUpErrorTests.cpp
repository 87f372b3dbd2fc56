#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/ErrorWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "tests/game/support/GameTest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using UIManagement::GameWindows::ErrorWindow;

// Enough frames for the initialisation pass and a window's opening after it.
constexpr int StartUpFrames = 150;

class IFailing : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "Tests.IFailing";
};

class Failing final : public IFailing {
public:
    void Initialization() override { throw std::runtime_error("no sound device"); }
};

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The game launched on installs that are whole or not, and the error window it shows when it cannot go on.
class StartUpError : public TestSupport::GameTest {
protected:
    // The packaged resources as the build has them, but for the game tables: none, or the bytes given.
    void BreakInstall(std::optional<std::string_view> tables) {
        const fs::path broken = dataFolder.Path() / "broken-install";
        fs::remove_all(broken);
        fs::create_directories(broken);
        for (const auto& entry : fs::directory_iterator(KORVANE_RESOURCES_DIR)) {
            if (entry.path().filename() != "ConfigTemplate.bytes") {
                fs::create_directory_symlink(entry.path(), broken / entry.path().filename());
            }
        }
        if (tables) {
            WriteText(broken / "ConfigTemplate.bytes", *tables);
        }
        resourcesFolder = broken;
    }
    void RepairInstall() { resourcesFolder = KORVANE_RESOURCES_DIR; }

    // A new process on the same data folder and the resources as they are now.
    void LaunchAgain() {
        Relaunch();
        Step(StartUpFrames);
    }

    [[nodiscard]] static ErrorWindow* Error() {
        return dynamic_cast<ErrorWindow*>(
            Registry().Single<UIManagement::UIWindows::IWindowsService>()->TopmostWindow().Get());
    }
    [[nodiscard]] static Services::DataManagementService::IUserDatabaseProvider& Progress() {
        return Registry().Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
    }

    // A player's tap on the window's button, and the frames its click sound takes.
    void TapOk() {
        const auto& rect = dynamic_cast<const Engine::RectTransform&>(Error()->okButton->GetTransform());
        const Engine::Rect area = rect.ScreenRect();
        platform->InjectTap({area.x + 0.5F * area.width, area.y + 0.5F * area.height});
        Step(60);
    }
};

TEST_F(StartUpError, ABrokenInstallSaysSoInsteadOfStartingAndItsButtonClosesTheGame) {
    struct Case {
        const char* name;
        std::optional<std::string_view> tables;
    };
    const Case cases[] = {{"the packaged tables are missing", std::nullopt},
                          {"the packaged tables are unreadable", "not a serialised database"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BreakInstall(c.tables);
        log.Clear();
        LaunchAgain();
        EXPECT_TRUE(log.Contains("installed incompletely"));
        EXPECT_TRUE(log.Contains("The game cannot start: its packaged tables are missing or unreadable"));
        EXPECT_EQ(ActiveScene(), "Start") << "no level and no lobby without the tables";
        EXPECT_FALSE(log.Contains("Enter GameLoopState"));
        ErrorWindow* error = Error();
        ASSERT_NE(error, nullptr) << "the error window stands over the start scene";
        EXPECT_EQ(error->titleText->text, "Game files damaged");
        EXPECT_EQ(error->text->text,
                  "Some of the game's files are missing or damaged. Please reinstall the game.");
        EXPECT_EQ(error->okButton->buttonText->text, "Close game");
        TapOk();
        EXPECT_TRUE(app->HasQuit());
    }
}

// The install breaks after the player has come some way (the copy of the tables damaged, the package gone):
// the game says so, and once the game is installed again the player goes on where he was.
TEST_F(StartUpError, ABrokenInstallLeavesTheProgressAsItWas) {
    Launch();
    Step(StartUpFrames);
    Progress().SetCurrentLevel(4);
    app->Quit();
    Step();

    BreakInstall(std::nullopt);
    WriteText(dataFolder.Path() / ".database" / "ConfigTemplate.bytes", "damaged");
    LaunchAgain();
    ASSERT_NE(Error(), nullptr);
    TapOk();
    ASSERT_TRUE(app->HasQuit());

    RepairInstall();
    LaunchAgain();
    EXPECT_EQ(Error(), nullptr);
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_EQ(Progress().CurrentLevel(), 4);
}

// The texts of the start-up errors are the game's own, in the player's language, English for any other.
struct LanguageCase {
    const char* language;
    const char* title;
    const char* button;
};

class StartUpErrorIn : public StartUpError, public testing::WithParamInterface<LanguageCase> {};

TEST_P(StartUpErrorIn, AFailingServiceIsNamedInTheLogAndToldInThePlayersLanguage) {
    Engine::PlayerPrefs::SetString("localization", GetParam().language);
    Registry().RegisterSingle<IFailing>(std::make_unique<Failing>());
    Launch();
    Step(StartUpFrames);
    EXPECT_TRUE(log.Contains("Service failed Tests.IFailing: no sound device"));
    EXPECT_TRUE(
        log.Contains("The game cannot start: a service failed to initialise: Tests.IFailing: no sound "
                     "device"));
    EXPECT_EQ(ActiveScene(), "Start");
    ErrorWindow* error = Error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->titleText->text, GetParam().title);
    EXPECT_EQ(error->okButton->buttonText->text, GetParam().button);
    TapOk();
    EXPECT_TRUE(app->HasQuit());
}

INSTANTIATE_TEST_SUITE_P(Languages, StartUpErrorIn,
                         testing::Values(LanguageCase{"English", "Start-up failed", "Close game"},
                                         LanguageCase{"Russian", "Ошибка запуска", "Закрыть игру"},
                                         LanguageCase{"German", "Start-up failed", "Close game"}),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             return info.param.language;
                         });

} // namespace
