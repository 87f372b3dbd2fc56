/*
 * Checks how the game starts: which scene a launch ends in, that the scene waits for every
 * registered service, and that a second bootstrapper changes nothing. Each test launches the game
 * through the shared fixture, steps it a fixed number of frames and then reads the log, the
 * service registry and the active scene. The order of events is judged by the positions of their
 * lines in the log. Numbered counting services, registered ahead of the game's own, show how often
 * and in what order initialisation reaches them.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameLogic/Lobby/LobbyScene.h"
#include "game/Application/SceneLoader.h"
#include "game/States/BootstrapState.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LoadLevelState.h"
#include "tests/game/support/GameTest.h"

#include <array>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::Not;

// Indexed by the N of ICounted, so N runs from 0 to 9; a larger N needs another name here, or the
// constant expression in ICounted does not compile.
constexpr std::array<std::string_view, 10> CountedNames = {
    "Tests.ICounted0", "Tests.ICounted1", "Tests.ICounted2", "Tests.ICounted3", "Tests.ICounted4",
    "Tests.ICounted5", "Tests.ICounted6", "Tests.ICounted7", "Tests.ICounted8", "Tests.ICounted9"};

// A service interface of its own for each N, so a test can register as many as it likes.
template <int N>
class ICounted : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = CountedNames[N];
};

template <int N>
class Counted : public ICounted<N> {
public:
    void Initialization() override { ++initializations; }
    int initializations = 0;
};

// The fold over the comma operator runs left to right, so the services are registered in the order
// of the sequence, which the tests on entry positions rely on.
template <int... N>
void RegisterCounted(Services::AllServices& services, std::integer_sequence<int, N...>) {
    (services.RegisterSingle<ICounted<N>>(std::make_unique<Counted<N>>()), ...);
}

// The position of the first line containing text, or the number of lines when there is none.
std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view text) {
    // A missing line yields lines.size(), which is below no other result, so EXPECT_LT fails when
    // the line expected first was never logged.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

// Enough frames for the initialisation pass, one service a frame over the game's services, and the scene
// activation after it.
constexpr int StartUpFrames = 90;

class StartUp : public TestSupport::GameTest {};

TEST_F(StartUp, FirstLaunchGoesStraightToTheLevelAndLaterLaunchesToTheLobby) {
    Launch();
    Step(StartUpFrames);
    const auto lines = log.Texts();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FirstOpen", -1), 0);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_LT(IndexOf(lines, "HERE Initialization finished"), IndexOf(lines, "HERE start EnterGame"));
    EXPECT_LT(IndexOf(lines, "HERE start EnterGame"), IndexOf(lines, "HERE finish EnterGame"));
    EXPECT_LT(IndexOf(lines, "HERE finish LoadSceneAsync"), IndexOf(lines, "HERE start CreateHud"));
    // Contains compares whole lines here, while IndexOf accepts a part of one.
    EXPECT_THAT(lines, Not(Contains("HERE start EnterLobby")));
    EXPECT_LT(IndexOf(lines, "HERE finish CreateModelHolders"), IndexOf(lines, "Enter GameLoopState"));
    EXPECT_LT(IndexOf(lines, "Enter GameLoopState"), IndexOf(lines, "level 1")) << "the first level starts";

    // Without this the first launch's EnterGame line would still be found below.
    log.Clear();
    Relaunch();
    Step(StartUpFrames);
    EXPECT_TRUE(log.Contains("HERE start EnterLobby"));
    EXPECT_FALSE(log.Contains("HERE start EnterGame"));
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_NE(Engine::FindObjectOfType<GameLogic::LobbyScene>(), nullptr) << "the lobby's screen is built";
}

TEST_F(StartUp, TheNextSceneWaitsForTheLastServiceAndEachServiceIsInitialisedOnce) {
    // Registered before Launch, so they precede the game's services and entry 3 is Counted<3>.
    RegisterCounted(Registry(), std::make_integer_sequence<int, 10>{});
    // A second registration answers Single but keeps the first object's place in the pass.
    auto second = std::make_unique<Counted<3>>();
    // Taken before the move, which leaves the unique_ptr empty.
    Counted<3>* replacement = second.get();
    Registry().RegisterSingle<ICounted<3>>(std::move(second));
    auto* first = dynamic_cast<Counted<3>*>(Registry().Entries()[3].service);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Registry().Single<ICounted<3>>().Get(), replacement);

    Launch();
    bool heldWhileIncomplete = false;
    // Stops once the game scene is active, so the check of the finished count runs in the very
    // frame of the activation.
    for (int frame = 0; frame < StartUpFrames && ActiveScene() != "Game"; ++frame) {
        Step();
        const auto lines = log.Texts();
        const auto finished =
            static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.starts_with("Service finish ");
            }));
        // Evaluated left to right, so the loader is asked only once the bootstrapper and its game
        // exist.
        const bool loading = Bootstrapper() && Bootstrapper()->GetGame() &&
                             Bootstrapper()->GetGame()->Loader().IsLoadPending();
        if (ActiveScene() == "Game") {
            EXPECT_EQ(finished, Registry().Entries().size())
                << "activated before every service was initialised";
        } else if (loading && finished < Registry().Entries().size()) {
            // One such frame is enough: the load was pending while, say, 9 of 12 services had
            // finished.
            heldWhileIncomplete = true;
        }
    }
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_TRUE(heldWhileIncomplete) << "the game scene loaded in the background meanwhile";
    EXPECT_EQ(first->initializations, 1);
    EXPECT_EQ(replacement->initializations, 0);

    // The window factory is initialised early and again by the pass, and loads its templates once.
    const auto lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start windows factory"), 1);
    // Services finish one after another, in the order they were registered.
    EXPECT_LT(IndexOf(lines, "Service finish Tests.ICounted0"),
              IndexOf(lines, "Service finish Tests.ICounted9"));
    // The game's own services are registered during the launch, behind the ten counted ones.
    EXPECT_LT(IndexOf(lines, "Service finish Tests.ICounted9"),
              IndexOf(lines, "Service finish UIManagement.UIWindows.Factory.IWindowsFactory"));
}

TEST_F(StartUp, ASecondBootstrapperStartsNoSecondGame) {
    Launch();
    Step(StartUpFrames);
    Infrastructure::GameBootstrapper* first = Bootstrapper();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetGame(), nullptr);
    // Kept as a pointer, so the later comparison also notices a state that was left for another
    // one.
    const States::IExitableState* state = first->GetGame()->StateMachine().ActiveState();
    const std::size_t services = Registry().Entries().size();

    auto& copy =
        Engine::GameObject::Create("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
    // Gives the copy frames in which it could start a game of its own.
    Step(5);
    EXPECT_EQ(copy.GetGame(), nullptr);
    EXPECT_EQ(first->GetGame()->StateMachine().ActiveState(), state);
    EXPECT_EQ(Registry().Entries().size(), services);
}

} // namespace
