#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Application/SceneLoader.h"
#include "game/Factory/IMenuFactory.h"
#include "game/GameLogic/ExitGame.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"
#include "tests/game/UIManagement/WindowsFixture.h"

namespace TestWindows {
namespace {

using UIManagement::UIWindows::Windows::EscapeButtonListener;

class SceneWiring : public WindowsTest {
protected:
    // Loads a scene through the game's scene loader, which gives it a UI root and a windows root.
    void LoadScene(const std::string& name) {
        game->Loader().Load(name);
        Step(4);
        ASSERT_EQ(ActiveScene(), name);
    }

    GameLogic::ExitGame& MakeExitGame() {
        auto& exitGame = Engine::GameObject::Create("ExitGame").AddComponent<GameLogic::ExitGame>();
        exitGame.Construct(windows, game->StateMachine());
        return exitGame;
    }

    void PressBack() {
        platform->InjectKeyPress(Engine::KeyCode::Escape);
        Step(60);
    }
};

TEST_F(SceneWiring, EverySceneLoadMakesAFreshUIRootAndWindowsRoot) {
    windows->OpenInCurrentLayer<InstantWindow>();
    const Engine::Ref<Engine::Transform> oldRoot = uiRoot->UIRoot();
    LoadScene("LevelMap");
    EXPECT_FALSE(oldRoot) << "the old scene's root went with it";
    ASSERT_TRUE(uiRoot->UIRoot());
    EXPECT_EQ(&uiRoot->UIRoot()->GetGameObject().GetScene(), &Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(uiRoot->UIRoot()->GetChild(0).GetGameObject().Name(), "WindowsFactory");
    EXPECT_FALSE(windows->TopmostWindow()) << "the service forgot the old scene's windows";
    EXPECT_TRUE(uiRoot->EventSystem());
    windows->OpenInCurrentLayer<InstantWindow>();
    EXPECT_TRUE(windows->TopmostWindow()->GetTransform().IsChildOf(uiRoot->UIRoot().Value()));
}

TEST_F(SceneWiring, AFailingLoadedCallbackIsLoggedOnceAndTheLoaderGoesOn) {
    // The callback fails as the lobby's does while its menu factory is not there yet.
    game->Loader().Load("LevelMap", [] { throw Services::ServiceNotRegistered("Factory.IMenuFactory"); });
    Step(4);
    ASSERT_EQ(ActiveScene(), "LevelMap");
    EXPECT_FALSE(game->Loader().IsLoadPending());
    std::size_t failures = 0;
    for (const std::string& line : log.Texts()) {
        failures += line.find("Factory.IMenuFactory") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1U);
    ASSERT_TRUE(uiRoot->UIRoot()) << "the scene still gets its UI root";
    EXPECT_EQ(&uiRoot->UIRoot()->GetGameObject().GetScene(), &Engine::SceneManager::GetActiveScene());

    LoadScene("Lobby");
    EXPECT_EQ(&uiRoot->UIRoot()->GetGameObject().GetScene(), &Engine::SceneManager::GetActiveScene());
}

class FakeMenuFactory final : public Factory::IMenuFactory {
public:
    void Initialization() override {}
    void
    CreateHud(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> /*windowsService*/) override {}
    void CreateLobby() override { _lobby = Engine::GameObject::Create("Lobby"); }
    void CreateLevelMap() override {}
    [[nodiscard]] Engine::Ref<Engine::GameObject> Hud() const override { return {}; }
    [[nodiscard]] Engine::Ref<Engine::GameObject> Lobby() const override { return _lobby; }
    [[nodiscard]] Engine::Ref<::UILogic::LevelMap> LevelMap() const override { return {}; }

private:
    Engine::Ref<Engine::GameObject> _lobby;
};

TEST_F(SceneWiring, TheLoadedLobbyGetsABackKeyListenerThatSurvivesSceneChanges) {
    FakeMenuFactory menu;
    States::LobbyState lobby(game->StateMachine(), game->Loader(),
                             Services::ServicePtr<Factory::IMenuFactory>(&menu), windows, waitingScreen, {});
    lobby.Enter("Game");
    Step(4);
    ASSERT_EQ(ActiveScene(), "Lobby");
    auto* listener = Engine::FindObjectOfType<EscapeButtonListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetGameObject().Name(), "EscapeButtonListener");
    EXPECT_EQ(&listener->GetGameObject().GetScene(), &World().PersistentScene());

    windows->OpenInCurrentLayer<FadeWindow>();
    StepUntilUnlocked();
    PressBack();
    EXPECT_FALSE(windows->TopmostWindow()) << "the listener closes the lobby's windows";

    // Back in the lobby after a level: still one listener, not one per visit.
    LoadScene("Game");
    lobby.Enter("Game");
    Step(4);
    ASSERT_EQ(ActiveScene(), "Lobby");
    EXPECT_EQ(World().FindObjectsOfType<EscapeButtonListener>().size(), 1U);
}

TEST_F(SceneWiring, TheBackKeyOfEachSceneOpensClosesOrLeavesAsTheSceneSays) {
    // Lobby and game: with no window open, the exit and pause windows are asked for (their templates come
    // with their screens; the request is logged and recorded all the same).
    LoadScene("Lobby");
    MakeExitGame();
    PressBack();
    EXPECT_TRUE(log.Contains("No window template of the class UIManagement.GameWindows.ExitGameWindow"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("UIManagement.GameWindows.ExitGameWindow"))
        << "a window that could not be made is not recorded as opened";

    LoadScene("Game");
    MakeExitGame();
    PressBack();
    EXPECT_TRUE(log.Contains("No window template of the class UIManagement.GameWindows.PauseWindow"));

    // In a level the back key closes a window the player may close, and leaves one he may not.
    windows->OpenInCurrentLayer<FixedWindow>();
    StepUntilUnlocked();
    PressBack();
    EXPECT_TRUE(windows->TopmostWindow());
    windows->OpenInCurrentLayer<FadeWindow>();
    StepUntilUnlocked();
    PressBack();
    EXPECT_FALSE(windows->TopmostWindow());

    // On the map it goes back to the lobby, but not while a window is open.
    LoadScene("LevelMap");
    MakeExitGame();
    windows->OpenInCurrentLayer<InstantWindow>();
    PressBack();
    EXPECT_EQ(ActiveScene(), "LevelMap");
    windows->CloseTopmostWindow({});
    PressBack();
    EXPECT_NE(dynamic_cast<States::LobbyState*>(game->StateMachine().ActiveState()), nullptr);
    EXPECT_EQ(ActiveScene(), "Lobby");
}

} // namespace
} // namespace TestWindows
