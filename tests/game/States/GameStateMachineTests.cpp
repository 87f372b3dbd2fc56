/*
 * Drives the game's state machine through entering, re-entering and leaving a level, and checks
 * that the board, the stored level and the running routines follow. The fixture registers a mock
 * for analytics, builds the game and initialises every registered service; the tests then act
 * through the machine or through the level window. Results are read from the item factory's list
 * of models, from the objects in the world and from the log, where the number of matching lines
 * tells how often something happened.
 */
#include "engine/core/World.h"
#include "game/Factory/IGameFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameLoopState.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/game/support/FakeServices.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <stdexcept>

namespace {

using testing::NiceMock;

// The game's own services, initialised as at start, on the test's empty data folder and the shipped tables.
// (Only the analytics, whose service comes on its own, are a stand-in.)
class StateMachine : public TestSupport::GameTest {
protected:
    StateMachine() {
        Registry().RegisterSingle<Services::FirebaseService::IAnalyticService>(
            std::make_unique<NiceMock<TestSupport::MockAnalyticService>>());
        game = std::make_unique<Infrastructure::Game>(Tools::UpdateCaller::GetCoroutineRunner());
        // Runs after the game is built, so that it reaches everything the registry holds by then,
        // the analytics mock included.
        for (const auto& entry : Registry().Entries()) {
            entry.service->Initialization();
        }
        // Both pointers are borrowed from services that the registry holds; the fixture must not
        // delete them.
        progress =
            &Registry().Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
        items = Registry().Single<Factory::IGameFactory>().Get();
    }
    void TearDown() override {
        // The game is destroyed ahead of the base fixture's teardown, so its destructor never runs
        // on what that teardown has already removed.
        game.reset();
        GameTest::TearDown();
    }

    // Counts the log lines that contain the text, not the occurrences within a line. The match is
    // a plain substring: "level 5" would also count a line with "level 50".
    [[nodiscard]] std::size_t CountOf(std::string_view text) const {
        const auto lines = log.Texts();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    [[nodiscard]] GameLogic::ReloadScene& LevelWindow() {
        auto& reload = Engine::GameObject::Create("level window").AddComponent<GameLogic::ReloadScene>();
        Step();
        return reload;
    }

    Services::DataManagementService::IUserDatabaseProvider* progress = nullptr;
    Factory::IGameFactory* items = nullptr;
    std::unique_ptr<Infrastructure::Game> game;
};

TEST_F(StateMachine, ReenteringTheActiveStateExitsAndEntersItAgain) {
    progress->SetCurrentLevel(7);
    auto& machine = game->StateMachine();
    machine.Enter<States::GameLoopState>();
    // A copy, not a reference: the second Enter changes the factory's list, and the old models are
    // still needed for comparison.
    const std::vector<Engine::Ref<GameLogic::Model>> first = items->AllModels();
    ASSERT_FALSE(first.empty()) << "the level's first kind is spawned at once";
    const auto* state = machine.ActiveState();
    machine.Enter<States::GameLoopState>();
    EXPECT_EQ(machine.ActiveState(), state) << "the same instance";
    EXPECT_EQ(CountOf("level 7"), 2U) << "the level started again";
    // No frame has run since the second Enter, so the old models are marked for destruction but
    // can still be reached through their references.
    for (const auto& model : first) {
        EXPECT_TRUE(model->GetGameObject().IsDestroyPending()) << "its exit cleared the board";
    }
    EXPECT_FALSE(items->AllModels().empty());
    EXPECT_NE(items->AllModels().front(), first.front());
}

TEST_F(StateMachine, LeavingTheLevelClearsTheBoardBeforeTheNextStateEnters) {
    auto& machine = game->StateMachine();
    machine.Enter<States::GameLoopState>();
    const std::vector<Engine::Ref<GameLogic::Model>> board = items->AllModels();
    ASSERT_FALSE(board.empty());
    // A payload that is not a place's name (case matters) fails after the change of state.
    EXPECT_THROW((machine.Enter<States::LobbyState, std::string>("lobby")), std::invalid_argument);
    // The exception comes from the new state's entry, by which time the old state has been left
    // and the lobby is already the active one. The machine does not roll back to the level.
    EXPECT_NE(dynamic_cast<States::LobbyState*>(machine.ActiveState()), nullptr);
    for (const auto& model : board) {
        EXPECT_TRUE(model->GetGameObject().IsDestroyPending());
    }
    // Marked objects leave the world when a frame runs, which is why the search for models comes
    // after this step.
    Step();
    EXPECT_TRUE(World().FindObjectsOfType<GameLogic::Model>().empty());
}

TEST_F(StateMachine, NextLevelRaisesTheStoredLevelByOneBeforeItsItemsAreMade) {
    auto& reload = LevelWindow();
    progress->SetCurrentLevel(4);
    reload.NextLevel();
    EXPECT_EQ(progress->CurrentLevel(), 5);
    // The log shows which level the items were made for. Had the stored 4 been raised after the
    // spawn, the line would name level 4 and the next check would fail.
    EXPECT_EQ(CountOf("level 5"), 1U) << "the items are those of level 5";
    EXPECT_EQ(CountOf("level 4"), 0U);
    reload.ReloadLevel();
    EXPECT_EQ(progress->CurrentLevel(), 5) << "a restart keeps the level";
    EXPECT_EQ(CountOf("level 5"), 2U);
}

// Level 1 spawns its four kinds over four frames, and then its start sequence asks for the tutorial.
TEST_F(StateMachine, ARestartOrLeavingTheLevelStopsTheAttemptsRoutines) {
    auto& reload = LevelWindow();
    auto& machine = game->StateMachine();
    machine.Enter<States::GameLoopState>();
    // Two of the four spawning frames pass, so the restart interrupts an attempt that is still
    // making its items.
    Step(2);
    // The window that asks for the restart closes: the new attempt's routines do not go with it.
    reload.ReloadLevel();
    Engine::Destroy(reload.GetGameObject());
    Step();
    // The third attempt, one frame after the second began. Both earlier ones are cut short before
    // they can log their model count.
    machine.Enter<States::GameLoopState>();
    Step(120);
    EXPECT_EQ(CountOf(" AllModels count"), 1U) << "only the last attempt finished spawning";
    EXPECT_EQ(items->AllModels().size(), 12U);
    // The factory's list alone could hide leftovers: a model spawned by an abandoned routine would
    // raise the world's count above 12.
    EXPECT_EQ(World().FindObjectsOfType<GameLogic::Model>().size(), 12U) << "nothing of the earlier attempts";
    EXPECT_EQ(CountOf("WasTheWindowOpen UIManagement.GameWindows.TutorialWindow"), 1U)
        << "only the last attempt went on to its windows";
}

} // namespace
