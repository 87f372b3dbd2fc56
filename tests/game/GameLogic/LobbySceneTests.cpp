/*
 * Enters the lobby from different origins and checks what it asks for, shows and opens. The
 * fixture starts a level and then swaps the two reward services for doubles that write each
 * request into one shared journal, so the order between the services can be checked too.
 * EnterLobby is the common path: it clears log and journal, changes state or relaunches, and waits
 * for the lobby to stand. A launch registers the services anew, so the doubles have to be put in
 * again after each one. Lobby components are looked up afresh after a change of scene, since those
 * of the old lobby are gone.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Bot/BotScreen.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Factory/IMenuFactory.h"
#include "game/GameLogic/Lobby/LobbyScene.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/States/LoadingScene.h"
#include "game/States/LobbyState.h"
#include "game/UILogic/CoinCounter.h"
#include "tests/game/UIManagement/WindowsFixture.h"
#include "tests/game/support/LevelTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using GameLogic::LobbyScene;
using States::LoadingScene;

// What the lobby asked of the reward services, in order.
using Journal = std::vector<std::string>;

// Never ready to claim and without effect; only the two requests to open a window leave a trace.
// They differ in their journal entry, which tells the tests which of the two the lobby chose.
class RecordingDailyReward final : public Services::DailyRewardService::IDailyRewardService {
public:
    explicit RecordingDailyReward(Journal& journal) : _journal(journal) {}
    void Initialization() override {}
    void SetupEntities(std::vector<Engine::Ref<Services::DailyRewardService::IDailyRewardEntity>>) override {}
    void GetReward(Services::DailyRewardService::ClaimType, std::function<void()>) override {}
    void TryOpenReward() override {}
    void UpdateStateEntities() override {}
    [[nodiscard]] bool IsReadyToClaim() const override { return false; }
    [[nodiscard]] Services::DailyRewardService::RewardTimer GetRewardTimer() const override { return {}; }
    [[nodiscard]] Engine::Event<>& OnClaim() override { return _onClaim; }
    void FirstTimeShowLog() override {}
    void FirstOpenDailyWindow() override {}
    Engine::Task<> OpenWindowIfReadyToClaim() override {
        // Written before the task ends, and the task ends without waiting for anything, so the
        // caller is not held up by a window.
        _journal.emplace_back("daily if ready");
        co_return;
    }
    Engine::Task<> OpenWindowFirstIfReadyToClaim() override {
        _journal.emplace_back("daily first if ready");
        co_return;
    }

private:
    // A reference to the fixture's journal, which must outlive every request made here.
    Journal& _journal;
    Engine::Event<> _onClaim;
};

// An empty bank that still records each request to open it, so the tests see that the lobby asked
// and not whether a window would have opened.
class RecordingPiggyBank final : public Services::PiggyBank::IPiggyBankService {
public:
    explicit RecordingPiggyBank(Journal& journal) : _journal(journal) {}
    void Initialization() override {}
    [[nodiscard]] Engine::Event<>& OnPiggyBankChanged() override { return _changed; }
    [[nodiscard]] std::string_view PiggyModelKey() const override { return "coin"; }
    void IncreaseCoins() override {}
    [[nodiscard]] bool IsSpawnCoins(std::string_view) override { return false; }
    [[nodiscard]] bool BankIsFilled() const override { return false; }
    void ResetBank() override {}
    void SetBank(int) override {}
    [[nodiscard]] int GetBank() const override { return 0; }
    Engine::Task<> OpenIfReadyToClaim() override {
        _journal.emplace_back("piggy");
        co_return;
    }

private:
    Journal& _journal;
    Engine::Event<> _changed;
};

class LobbyTest : public TestSupport::LevelTest {
protected:
    // Launched into the first level; the reward services are replaced by ones that record what is asked.
    void SetUp() override {
        // The launch comes first: it registers the game's own services, which would otherwise take
        // the place of the doubles.
        StartFirstLevel();
        RecordRewardRequests();
    }

    // Registering under the same interface replaces the service there. Whatever took the earlier
    // one before this call keeps it, so this has to run before the lobby is built.
    void RecordRewardRequests() {
        Registry().RegisterSingle<Services::DailyRewardService::IDailyRewardService>(
            std::make_unique<RecordingDailyReward>(journal));
        Registry().RegisterSingle<Services::PiggyBank::IPiggyBankService>(
            std::make_unique<RecordingPiggyBank>(journal));
    }

    // From start-up the lobby comes only with a launch: the game's services are registered anew, and replaced
    // again before the lobby is built.
    void EnterLobby(LoadingScene from) {
        // Counts and journal entries read after this call then belong to this entry alone.
        log.Clear();
        journal.clear();
        if (from == LoadingScene::Bootstrap) {
            Relaunch();
            // Stops at the first frame that has a game. Stepping further could let the lobby be
            // built with the game's own reward services. The limit of 30 keeps a failed launch
            // from looping without end.
            for (int frame = 0; frame < 30 && !(Bootstrapper() && Bootstrapper()->GetGame()); ++frame) {
                Step();
            }
            RecordRewardRequests();
        } else {
            // The state is told by name which scene the player left, so an origin can be tested
            // without going there first.
            Machine().Enter<States::LobbyState, std::string>(std::string(States::ToString(from)));
        }
        // Both are needed: the scene's name and the lobby object in it. After 240 frames the wait
        // gives up and the assertion below reports it.
        for (int frame = 0; frame < 240 && (ActiveScene() != "Lobby" || !Lobby()); ++frame) {
            Step();
        }
        ASSERT_NE(Lobby(), nullptr) << "no lobby after coming from " << States::ToString(from);
        // Gives the tasks started on entry time to make their requests before a test reads the
        // journal.
        Step(10);
    }

    // Null while no lobby exists, which the waiting loop and the assertions depend on.
    [[nodiscard]] static LobbyScene* Lobby() { return Engine::FindObjectOfType<LobbyScene>(); }

    // Every level up to `completed` done with a star.
    static void CompleteLevels(std::size_t completed) {
        auto& levels = Progress().LevelMapDates();
        // The levels beyond are set back to zero as well, so the result does not depend on the
        // case before. With 3 the indices 0 to 2, levels 1 to 3, get a star and level 4 is the
        // first unfinished one.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].starsCount = i < completed ? 1 : 0;
        }
    }

    [[nodiscard]] std::size_t LinesWith(std::string_view text) const {
        const auto lines = log.Texts();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [text](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    // Shared by both doubles, so entries from the two services stand in the order they were made.
    Journal journal;
};

TEST_F(LobbyTest, TheRewardWindowsAskedForOnEntryDependOnWhereThePlayerComesFrom) {
    struct Case {
        LoadingScene from;
        Journal asked;
    };
    const Case cases[] = {
        {LoadingScene::Game, {"daily first if ready", "piggy"}},
        {LoadingScene::LevelMap, {"piggy"}},
        {LoadingScene::Lobby, {"piggy"}},
        {LoadingScene::Bootstrap, {"daily if ready", "piggy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(States::ToString(c.from)));
        EnterLobby(c.from);
        // Whole lists are compared: a missing, an extra or a reordered request fails.
        EXPECT_EQ(journal, c.asked);
    }
}

TEST_F(LobbyTest, AnUnknownOriginOpensNoRewardWindowAndNamesTheArgument) {
    // A regular entry first, so that the scene stands; its own requests are then cleared away and
    // only those of the second lobby can show up.
    EnterLobby(LoadingScene::Lobby);
    journal.clear();
    Registry().Single<Factory::IMenuFactory>()->CreateLobby();
    Engine::Ref<Engine::GameObject> second = Registry().Single<Factory::IMenuFactory>()->Lobby();
    // Constructed by hand because the state only passes on origins it knows by name, while 7
    // stands for none of them.
    second->GetComponent<LobbyScene>()->Construct(
        Machine(), Registry().Single<UIManagement::UIWindows::IWindowsService>(),
        Registry().Single<Services::DataManagementService::IGlobalDatabaseService>(),
        static_cast<LoadingScene>(7));
    Step(5);
    EXPECT_TRUE(journal.empty()) << "asked: " << (journal.empty() ? "" : journal.front());
    EXPECT_TRUE(log.Contains("loadingScene"));
    EXPECT_EQ(ActiveScene(), "Lobby") << "the failing step ends only its own task";
}

TEST_F(LobbyTest, PlayStartsTheFirstUnfinishedLevelOnceAndWithEveryLevelDoneOpensTheMap) {
    // Taken from the progress itself, so the last case covers every level however many there are.
    const std::size_t all = Progress().LevelMapDates().size();
    struct Case {
        const char* name;
        std::size_t completed;
        int level;
        const char* scene;
    };
    // A level of 0 means that no level is expected to start and the map opens instead.
    const Case cases[] = {
        {"a fresh player", 0, 1, "Game"},
        {"levels 1 to 3 done", 3, 4, "Game"},
        {"every level done", all, 0, "LevelMap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.completed);
        // Set apart from the expected result: with levels 1 to 3 done, the 4 found later can only
        // have been chosen by the press.
        Progress().SetCurrentLevel(1);
        EnterLobby(LoadingScene::Lobby);
        const Engine::Button& play = *Lobby()->playBtn->button;
        TapButton(play);
        Step();
        // Pressed again before the first press has left the lobby: the play button holds for 5 s.
        ASSERT_NE(Lobby(), nullptr);
        // The button has to be locked already, or the second tap below would start the level
        // twice.
        EXPECT_FALSE(Lobby()->playBtn->interactable);
        TapButton(play);
        Step(120);
        EXPECT_EQ(ActiveScene(), c.scene);
        if (c.level > 0) {
            EXPECT_EQ(Progress().CurrentLevel(), c.level);
            // Exactly one line, although play was tapped twice. The log was cleared on entry, so
            // earlier cases add nothing.
            EXPECT_EQ(LinesWith("HERE start Load Game"), 1U);
            StepUntilSpawned();
        } else {
            EXPECT_EQ(LinesWith("HERE start Load Game"), 0U);
            EXPECT_EQ(LinesWith("Scene name LevelMap"), 1U);
        }
    }
}

TEST_F(LobbyTest, TheCoinTextFollowsTheCoinsAtOnceAndShowsWhatArrived) {
    auto& progress = Progress();
    // The paying side is a separate interface of the same object. The cast to a reference throws
    // if the object does not offer it.
    auto& pay = dynamic_cast<Services::DataManagementService::IIncreaseCurrency&>(progress);
    EnterLobby(LoadingScene::Game);
    const UILogic::CoinCounter& counter = *Lobby()->coinCounter;
    const Engine::Text& text = *Lobby()->coinsCountText;
    // Reads the stored amount at each call, so the expected text follows every payment and
    // expense.
    const auto coins = [&progress] {
        return progress.GetPropertyCount(Services::DataManagementService::PropertyType::Coins);
    };
    EXPECT_EQ(text.text, std::to_string(coins()));
    EXPECT_FALSE(counter.gain->GetGameObject().ActiveSelf()) << "nothing arrived yet";

    pay.IncreaseCoins(25);
    EXPECT_EQ(text.text, std::to_string(coins())) << "at once, before the next frame";
    EXPECT_TRUE(counter.gain->GetGameObject().ActiveSelf());
    EXPECT_EQ(counter.gain->text, "+25");
    // The time the gain is shown, turned into frames, and ten more as a margin.
    Step(static_cast<int>(60 * UILogic::CoinCounter::GainSeconds) + 10);
    EXPECT_FALSE(counter.gain->GetGameObject().ActiveSelf()) << "the gain fades and goes";

    bool spent = false;
    progress.DecreaseCoins(10, [&spent] { spent = true; }, {});
    // No frame has passed, so the success callback must have run inside the call.
    ASSERT_TRUE(spent);
    EXPECT_EQ(text.text, std::to_string(coins()));
    EXPECT_FALSE(counter.gain->GetGameObject().ActiveSelf()) << "coins spent are no arrival";

    // Coins paid while a gain still rises, then the lobby gone: the screen no longer listens.
    pay.IncreaseCoins(5);
    // Replaces the lobby while the gain of 5 is still on show. The references taken above belong
    // to the old lobby and must not be used from here on.
    Machine().Enter<States::LobbyState, std::string>("Lobby");
    Step(30);
    pay.IncreaseCoins(5);
    Step(60);
    ASSERT_NE(Lobby(), nullptr);
    // Looked up again, so this reads the new lobby's text after a payment made while it was open.
    EXPECT_EQ(Lobby()->coinsCountText->text, std::to_string(coins()));
}

TEST_F(LobbyTest, TheLobbyStartsItsLogoResetsTheLevelCountersAndOpensLaterWindowsByIdentity) {
    // Leaves a usage on record, so that the zeros expected after entry prove a reset and not just
    // an untouched counter.
    Services::DataManagementService::GameplayData::SetBoosterUsage(
        Services::DataManagementService::BoosterType::Undo);
    EnterLobby(LoadingScene::Lobby);
    EXPECT_EQ(Lobby()->animator->CurrentState(), LobbyScene::LogoIdleState);
    EXPECT_EQ(Services::DataManagementService::GameplayData::GetBoosterUsageOnLevel(), "0_0_0");

    struct Case {
        // A pointer to the member instead of a button: it is applied to the lobby found in each
        // round.
        Engine::Ref<Tools::Buttons::CustomButton> LobbyScene::*button;
        // The full class name, as the log gives it. The part after its last dot, such as
        // NewGamesWindow, is what the object of an opened window is called.
        std::string_view window;
    };
    const Case cases[] = {
        {&LobbyScene::settingsBtn, "UIManagement.GameWindows.SettingsWindow"},
        {&LobbyScene::marketBtn, "UIManagement.GameWindows.MarketWindow"},
        {&LobbyScene::shopBtn, "UIManagement.GameWindows.MarketWindow"},
        {&LobbyScene::newModeBtn, "UIManagement.GameWindows.NewGame.NewGamesWindow"},
        {&LobbyScene::piggyBank, "UIManagement.GameWindows.PiggyBankWindow"},
    };
    auto& windows = *Registry().Single<UIManagement::UIWindows::IWindowsService>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window));
        // Market and shop lead to the same window, so a line left from the market round would let
        // the shop round pass without any request.
        log.Clear();
        const auto& button = Lobby()->*c.button;
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetGameObject().Name().find("Button"), std::string::npos)
            << "named as its field: " << button->GetGameObject().Name();
        TapButton(*button->button);
        Step(30);
        // A window whose screen has not come yet is asked for by its class all the same.
        const std::string shortName(c.window.substr(c.window.rfind('.') + 1));
        const auto top = windows.TopmostWindow();
        // Either sign will do: the log line when there is no template for the class, or the window
        // itself on top.
        EXPECT_TRUE(log.Contains("No window template of the class " + std::string(c.window)) ||
                    (top && top->GetGameObject().Name() == shortName));
        // Leaving the shop without buying offers free coins, which are closed as well.
        while (windows.TopmostWindow()) {
            windows.CloseTopmostWindow({});
            Step(60);
        }
    }
}

// The windows of the tests stand in for the game's.
// The logo keeps its distance above the play button on every shape of phone: a tall screen's extra height
// goes above it, beside the side columns, not into a gap under it.
TEST_F(LobbyTest, TheLogoKeepsItsPlaceAbovePlayOnATallPhone) {
    EnterLobby(LoadingScene::Lobby);
    // The first size is 9 by 16 and sets the distance the others must match. The last one also has
    // twice the width, which brings in another scale.
    const struct { int width, height; } sizes[] = {{540, 960}, {540, 1170}, {1080, 2400}};
    float onNineBySixteen = 0.0F;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Read before the next frame, which takes the platform's size again.
        Engine::Screen::SetSize(size.width, size.height);
        // Screen rectangles, read right after the size is set; the loop steps no frame.
        const auto rectOf = [](const Engine::Component& part) {
            return dynamic_cast<const Engine::RectTransform&>(part.GetTransform()).ScreenRect();
        };
        const Engine::Rect logo = rectOf(*Lobby()->animator);
        const Engine::Rect play = rectOf(*Lobby()->playBtn);
        const Engine::Rect settings = rectOf(*Lobby()->settingsBtn);
        // Dividing by the scale turns pixels into layout units, so that a screen 1080 wide can be
        // compared with one 540 wide.
        const float unit = Content::Look::ScreenBuilder::ScaleFactorFor(size.width, size.height);
        // From the top edge of play to the middle of the logo, with y growing upwards. A logo at
        // 600 with height 200 has its middle at 700; play at 300 with height 100 ends at 400; the
        // gap of 300 at a scale of 0.5 is 600 units.
        const float abovePlay = (logo.y + 0.5F * logo.height - (play.y + play.height)) / unit;
        EXPECT_GT(abovePlay, 0.0F);
        EXPECT_LT(logo.y + logo.height, settings.y) << "the logo stays under the top band";
        // Zero means not measured yet, which works because a valid distance is greater than zero.
        // The first round is thus compared with itself.
        if (onNineBySixteen == 0.0F) {
            onNineBySixteen = abovePlay;
        }
        EXPECT_NEAR(abovePlay, onNineBySixteen, 1.0F);
    }
    // The size is set through a static call, so the usual one is put back at the end.
    Engine::Screen::SetSize(540, 960);
}

// A fixture of its own, because the tests above also accept the log line for a class without a
// template and so do not need these windows.
class LobbyUnderAWindow : public LobbyTest {
protected:
    LobbyUnderAWindow() {
        // The constructor runs before SetUp, so the windows are registered by the time SetUp
        // launches the game.
        Engine::ResourceStore& resources = app->GetResources();
        resources.RegisterAsset<UIManagement::UIWindows::Factory::WindowsStaticData>(
            std::string(UIManagement::UIWindows::Factory::WindowsStaticData::ResourcePath), [&resources] {
                return std::make_shared<UIManagement::UIWindows::Factory::WindowsStaticData>(
                    TestWindows::RegisterWindows(resources));
            });
    }
};

TEST_F(LobbyUnderAWindow, AWindowOpenedInTheLobbyStandsOverItsButtons) {
    EnterLobby(LoadingScene::Lobby);
    const Engine::GameObject& play = Lobby()->playBtn->GetGameObject();
    // Checked before any window is open, so that the missing point further down can only come from
    // the window.
    EXPECT_TRUE(Bot::BotScreen::ButtonPoint(play).has_value());
    auto& windows = *Registry().Single<UIManagement::UIWindows::IWindowsService>();
    windows.OpenInCurrentLayer<TestWindows::FadeWindow>();
    // This window need not be on top right after the call, so it is given up to 120 frames. The 60
    // after that let it finish opening.
    for (int frame = 0; frame < 120 && !windows.TopmostWindow(); ++frame) {
        Step();
    }
    Step(60);
    ASSERT_TRUE(windows.TopmostWindow());
    EXPECT_FALSE(Bot::BotScreen::ButtonPoint(play).has_value()) << "play shows through the window";
    TapButton(*Lobby()->playBtn->button);
    Step(30);
    EXPECT_EQ(ActiveScene(), "Lobby") << "the tap went through the window to play";
}

} // namespace
