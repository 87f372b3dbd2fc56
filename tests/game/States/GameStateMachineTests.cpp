#include "engine/tasks/Awaitables.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameLoopState.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/game/support/FakeServices.h"
#include "tests/game/support/GameTest.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace {

using testing::InSequence;
using testing::Invoke;
using testing::StrictMock;

// The level-play services as mocks, registered before the game is built so that its states take them.
// (A second registration would not replace them for the states, which keep what they were built with.)
class StateMachine : public TestSupport::GameTest {
protected:
    StateMachine() {
        auto logic = std::make_unique<StrictMock<TestSupport::MockGameLogic>>();
        auto holder = std::make_unique<StrictMock<TestSupport::MockHolder>>();
        auto collector = std::make_unique<StrictMock<TestSupport::MockCollector>>();
        gameLogic = logic.get();
        this->holder = holder.get();
        this->collector = collector.get();
        Registry().RegisterSingle<Services::IGameLogic>(std::move(logic));
        Registry().RegisterSingle<Services::ModelHoldersService::IHolder>(std::move(holder));
        Registry().RegisterSingle<Services::CollectService::ICollector>(std::move(collector));
        game = std::make_unique<Infrastructure::Game>(Tools::UpdateCaller::GetCoroutineRunner());
        // The game's own database service, on the test's empty data folder, with ten levels.
        auto& databases = *Registry().Single<Services::DataManagementService::IGlobalDatabaseService>();
        databases.Initialization();
        progress = &databases.UserDatabase();
        progress->SetNewLevels(10);
    }
    void TearDown() override {
        game.reset();
        GameTest::TearDown();
    }

    void ExpectLevelStart(const std::string& level, bool isReload) {
        EXPECT_CALL(*gameLogic, CreateModels(level, isReload));
        EXPECT_CALL(*gameLogic, SetTimer());
        EXPECT_CALL(*holder, SetModelsHolders());
    }
    void ExpectBoardCleared() {
        EXPECT_CALL(*collector, ResetCollectedModels());
        EXPECT_CALL(*gameLogic, ClearModels());
        EXPECT_CALL(*holder, CleanModelHolders());
    }

    StrictMock<TestSupport::MockGameLogic>* gameLogic = nullptr;
    StrictMock<TestSupport::MockHolder>* holder = nullptr;
    StrictMock<TestSupport::MockCollector>* collector = nullptr;
    Services::DataManagementService::IUserDatabaseProvider* progress = nullptr;
    std::unique_ptr<Infrastructure::Game> game;
};

TEST_F(StateMachine, ReenteringTheActiveStateExitsAndEntersItAgain) {
    progress->SetCurrentLevel(7);
    {
        InSequence order;
        ExpectLevelStart("7", false);
        ExpectBoardCleared();
        ExpectLevelStart("7", false);
    }
    auto& machine = game->StateMachine();
    machine.Enter<States::GameLoopState>();
    const auto* state = machine.ActiveState();
    machine.Enter<States::GameLoopState>();
    EXPECT_EQ(machine.ActiveState(), state) << "the same instance";
}

TEST_F(StateMachine, LeavingTheLevelClearsTheBoardBeforeTheNextStateEnters) {
    ExpectLevelStart("1", false);
    ExpectBoardCleared();
    auto& machine = game->StateMachine();
    machine.Enter<States::GameLoopState>();
    // A payload that is not a place's name (case matters) fails after the change of state.
    EXPECT_THROW((machine.Enter<States::LobbyState, std::string>("lobby")), std::invalid_argument);
    EXPECT_NE(dynamic_cast<States::LobbyState*>(machine.ActiveState()), nullptr);
}

TEST_F(StateMachine, NextLevelRaisesTheStoredLevelByOneBeforeItsItemsAreMade) {
    auto& reload = Engine::GameObject::Create("level window").AddComponent<GameLogic::ReloadScene>();
    Step();
    progress->SetCurrentLevel(4);
    {
        InSequence order;
        EXPECT_CALL(*collector, ResetCollectedModels());
        EXPECT_CALL(*gameLogic, ClearModels());
        EXPECT_CALL(*gameLogic, CreateModels("5", false)).WillOnce(Invoke([this](std::string, bool) {
            EXPECT_EQ(progress->CurrentLevel(), 5);
            return Engine::Task<>();
        }));
        EXPECT_CALL(*gameLogic, SetTimer());
        EXPECT_CALL(*holder, SetModelsHolders());
    }
    reload.NextLevel();
    EXPECT_EQ(progress->CurrentLevel(), 5);

    {
        InSequence order;
        EXPECT_CALL(*collector, ResetCollectedModels());
        EXPECT_CALL(*gameLogic, ClearModels());
        EXPECT_CALL(*gameLogic, CreateModels("5", true));
        EXPECT_CALL(*gameLogic, SetTimer());
        EXPECT_CALL(*holder, SetModelsHolders());
    }
    reload.ReloadLevel();
    EXPECT_EQ(progress->CurrentLevel(), 5) << "a restart keeps the level";
}

// A level's spawning: one item a frame, for as long as it runs.
Engine::Task<> Spawning(int* spawned) {
    for (;;) {
        co_await Engine::NextFrame();
        ++*spawned;
    }
}

TEST_F(StateMachine, ARestartOrLeavingTheLevelStopsTheAttemptsRoutines) {
    auto& reload = Engine::GameObject::Create("level window").AddComponent<GameLogic::ReloadScene>();
    Step();
    int first = 0;
    int restarted = 0;
    int next = 0;
    {
        InSequence order;
        EXPECT_CALL(*gameLogic, CreateModels("1", false)).WillOnce(Invoke([&](std::string, bool) {
            return Spawning(&first);
        }));
        EXPECT_CALL(*gameLogic, SetTimer());
        EXPECT_CALL(*holder, SetModelsHolders());
        EXPECT_CALL(*collector, ResetCollectedModels());
        EXPECT_CALL(*gameLogic, ClearModels());
        EXPECT_CALL(*gameLogic, CreateModels("1", true)).WillOnce(Invoke([&](std::string, bool) {
            return Spawning(&restarted);
        }));
        EXPECT_CALL(*gameLogic, SetTimer());
        EXPECT_CALL(*holder, SetModelsHolders());
        ExpectBoardCleared();
        EXPECT_CALL(*gameLogic, CreateModels("1", false)).WillOnce(Invoke([&](std::string, bool) {
            return Spawning(&next);
        }));
        EXPECT_CALL(*gameLogic, SetTimer());
        EXPECT_CALL(*holder, SetModelsHolders());
    }
    auto& machine = game->StateMachine();
    machine.Enter<States::GameLoopState>();
    Step(2);
    // The window that asks for the restart closes: the new attempt's routine does not go with it.
    reload.ReloadLevel();
    Engine::Destroy(reload.GetGameObject());
    Step(3);
    EXPECT_EQ(first, 2) << "the restarted attempt spawns nothing more";
    EXPECT_EQ(restarted, 3);
    machine.Enter<States::GameLoopState>();
    Step(2);
    EXPECT_EQ(restarted, 3) << "leaving the level stops its spawning";
    EXPECT_EQ(next, 2);
}

} // namespace
