#pragma once

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scenes.h"
#include "game/Application/Game.h"
#include "game/Application/GameBootstrapper.h"
#include "game/Content/GameContent.h"
#include "game/Services/AllServices.h"
#include "game/UIManagement/GameWindows/NewItemsWindow.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"
#include "tests/support/HeadlessApp.h"

#include <string>

namespace TestSupport {

// A headless App with the game's content, the registry and the start flag fresh, as at process start.
class GameTest : public HeadlessAppTest {
protected:
    GameTest() {
        Infrastructure::GameBootstrapper::Initialized = false;
        Services::AllServices::Container().Clear();
        Content::RegisterResources(app->GetResources());
        Content::RegisterScenes(app->GetScenes());
        TutorialsShownBefore();
    }
    void TearDown() override {
        Services::AllServices::Container().Clear();
        HeadlessAppTest::TearDown();
    }

    // Loads the start scene, as the game does when it is launched.
    void Launch() { app->GetScenes().Load("Start"); }

    // Records that the new-items window of the level was shown in an earlier run, so that it does not stand
    // open over what a test looks at.
    static void NewItemsShownBefore(int level) {
        Engine::PlayerPrefs::SetInt(std::string(UIManagement::GameWindows::NewItemsWindow::FullName) + "-" +
                                        std::to_string(level),
                                    1);
    }

    // Records that every tutorial was shown in an earlier run, so that none stands open over what a test
    // looks at; a test of a tutorial deletes its record.
    static void TutorialsShownBefore() {
        using UIManagement::GameWindows::TutorialType;
        for (const TutorialType type :
             {TutorialType::Main, TutorialType::Undo, TutorialType::Hint, TutorialType::Shuffle}) {
            Engine::PlayerPrefs::SetInt(TutorialRecord(type), 1);
        }
    }
    [[nodiscard]] static std::string TutorialRecord(UIManagement::GameWindows::TutorialType type) {
        return std::string(UIManagement::GameWindows::TutorialWindow::FullName) + "-" +
               std::string(UIManagement::GameWindows::ToString(type));
    }

    // Ends this run and launches the game again on the same data folder, as a new process would.
    void Relaunch() {
        Services::AllServices::Container().Clear();
        app.reset();
        Infrastructure::GameBootstrapper::Initialized = false;
        Restart();
        Content::RegisterResources(app->GetResources());
        Content::RegisterScenes(app->GetScenes());
        Launch();
    }

    [[nodiscard]] Infrastructure::GameBootstrapper* Bootstrapper() const {
        return Engine::FindObjectOfType<Infrastructure::GameBootstrapper>();
    }
    [[nodiscard]] std::string ActiveScene() const { return Engine::SceneManager::GetActiveScene().Name(); }

    static Services::AllServices& Registry() { return Services::AllServices::Container(); }
};

} // namespace TestSupport
