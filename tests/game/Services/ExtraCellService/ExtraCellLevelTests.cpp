/*
 * Plays real levels to check how the eighth cell opens for ten minutes and when it closes again. A
 * test-driven advert network supplies the reward and a manual wall clock sets the time, both
 * installed globally for the life of the fixture. The advert path runs from the HUD button through
 * the offer window to the reward, which opens the cell and stores the moment in the preferences.
 * Other tests store that moment directly, move the clock and start a level, because the level
 * start is where the cell's state is decided.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Ads/Admob/AdNetwork.h"
#include "game/GameLogic/Hud/AddExtraCell.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/Services/ExtraCellService/ExtraCellPrefs.h"
#include "game/Services/ExtraCellService/IExtraCellService.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/AddCellWindow.h"
#include "tests/game/Ads/FakeAdNetwork.h"
#include "tests/game/support/LevelTest.h"

#include <memory>

namespace {

using Services::ExtraCellService::ExtraCellPrefs;

// The common origin of the tests: the clock starts here, the stored text is expected to show it,
// and later times are offsets from it.
const Engine::DateTime Advert(2026, 12, 18, 1, 33, 34);

// A level with the game's own extra cell, HUD control and window, over an ad network the test drives and a
// wall clock it sets.
class ExtraCell : public TestSupport::LevelTest {
protected:
    ExtraCell() {
        Engine::Clock::SetCurrent(clock);
        Ads::AdNetwork::Install(network);
    }
    ~ExtraCell() override {
        // Both are global, so they are taken out again before the next test. The body of a
        // destructor runs before the members go, so the clock and network still exist at this
        // point.
        Ads::AdNetwork::Install(nullptr);
        Engine::Clock::SetCurrent(nullptr);
    }

    // The level, with a rewarded advert loaded and the connection up.
    void Start() {
        platform->SetInternetReachable(true);
        StartFirstLevel();
        // The network answers in stages, with a step after each so that the game can react:
        // initialisation first, and only then the finished load of a rewarded advert.
        network->CompleteInitialization();
        Step();
        network->Rewarded().FinishLoad();
        Step();
    }
    void Tap(const Engine::Ref<Tools::Buttons::CustomButton>& button) {
        button->button->onClick.Raise();
        Step(40); // the window's opening
    }
    // Offers the advert through the HUD's control and the window's button.
    void AskForTheAdvert() {
        Tap(Control().addCellBtn);
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
        // the test would still run.
        ASSERT_NE(Window(), nullptr) << "the offer is open";
        Tap(Window()->adsBtn);
        ASSERT_EQ(network->Rewarded().shows, 1);
        network->Rewarded().Open();
    }
    // Counts from the fixed origin rather than from the clock's present time, so successive calls
    // do not add up, and a negative value sets the clock back.
    void MinutesLater(double minutes) { clock->Set(Advert.AddSeconds(minutes * 60.0)); }

    // Looked up on each call rather than kept, so a test that starts another level or relaunches
    // gets the control of the scene as it is now.
    [[nodiscard]] static GameLogic::AddExtraCell& Control() {
        return *Engine::FindObjectOfType<GameLogic::Hud>()->addExtraCell;
    }
    // Null when no offer is open, which the tests use to tell whether the window has closed.
    [[nodiscard]] static UIManagement::GameWindows::AddCellWindow* Window() {
        return Engine::FindObjectOfType<UIManagement::GameWindows::AddCellWindow>();
    }
    [[nodiscard]] static bool EighthOpen() { return Cells().back()->IsOpened(); }
    [[nodiscard]] static std::string Countdown() { return Control().timerText->text; }

    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(Advert, Engine::LocalUtcOffset(Advert));
    std::shared_ptr<TestAds::FakeAdNetwork> network = std::make_shared<TestAds::FakeAdNetwork>();
};

TEST_F(ExtraCell, AWatchedAdvertOpensTheEighthCellAtOnceWithItsCountdown) {
    Start();
    EXPECT_FALSE(EighthOpen());
    EXPECT_TRUE(Control().addCellBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(Control().addCellBtn->GetGameObject().Name(), "addCellBtn");
    EXPECT_FALSE(Control().timerGO->ActiveSelf());
    AskForTheAdvert();
    EXPECT_EQ(Window()->adsBtn->GetGameObject().Name(), "adsBtn");
    EXPECT_EQ(Window()->GetGameObject().Name(), "AddCellWindow");
    // The reward has to be earned before the advert closes; closing alone is the case of the next
    // test.
    network->Rewarded().EarnReward();
    network->Rewarded().Close();
    Step(2);
    EXPECT_TRUE(EighthOpen()) << "in this level, at once";
    // Slightly less than 600 seconds remain after the first frames, and the display drops the
    // fraction: 9 minutes and 59 seconds.
    EXPECT_EQ(Countdown(), "09:59");
    EXPECT_TRUE(Control().timerGO->ActiveSelf());
    EXPECT_FALSE(Control().addCellBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Control().animationGO->ActiveSelf());
    Step(40);
    EXPECT_EQ(Window(), nullptr) << "the offer has closed";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ExtraCellPrefs::RewardTimeKey), "18.12.2026 01:33:34");

    // The next item tapped may take the eighth cell.
    for (const std::string& key : Kinds()) {
        // Stops while one cell is still free, so the row is not filled up completely.
        if (Holder().CountOfFreeHolders() > 1) {
            Collector().Add(FreeItem(key));
        }
    }
    // Counts from eight, which holds only if the opened cell is offered for items like the other
    // seven.
    EXPECT_EQ(Holder().CountOfFreeHolders(), 8 - static_cast<int>(Collector().CollectedModels().size()));
}

TEST_F(ExtraCell, AnAdvertClosedEarlyOpensNoCellAndTheOfferStays) {
    Start();
    AskForTheAdvert();
    network->Rewarded().Close();
    Step(40);
    EXPECT_FALSE(EighthOpen());
    EXPECT_NE(Window(), nullptr);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ExtraCellPrefs::RewardTimeKey));
}

// Each level start checks the stored moment against the wall clock; during a level the cell stays as it is.
TEST_F(ExtraCell, TheCellStaysOpenForTenMinutesOfWallClockCountedAtEachLevelStart) {
    Start();
    // Stores the present moment directly, so no advert has to be played.
    ExtraCellPrefs().SetTimer();
    // After 9 of the 10 minutes 60 seconds are left, shown as 00:59 once a frame has passed. At 11
    // minutes the time is over, and a clock set back three days closes the cell too, instead of
    // granting a longer wait. A null countdown means that the text is not checked.
    const struct {
        double minutesLater;
        bool open;
        const char* countdown; // after the level's first frames
    } cases[] = {
        {0.0, true, "09:59"}, {9.0, true, "00:59"}, {11.0, false, nullptr}, {-60.0 * 24 * 3, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesLater);
        MinutesLater(c.minutesLater);
        PlayLevel(1);
        EXPECT_EQ(EighthOpen(), c.open);
        EXPECT_EQ(Control().timerGO->ActiveSelf(), c.open);
        EXPECT_EQ(Control().addCellBtn->GetGameObject().ActiveSelf(), !c.open);
        if (c.countdown) {
            EXPECT_EQ(Countdown(), c.countdown);
        }
    }
}

TEST_F(ExtraCell, TheCountdownReachesZeroWithoutClosingTheCellInTheLevel) {
    Start();
    ExtraCellPrefs().SetTimer();
    // 9.95 minutes are 597 seconds, which leaves 3 seconds to run out during the 300 steps below.
    MinutesLater(9.95);
    PlayLevel(1);
    ASSERT_TRUE(EighthOpen());
    Step(5 * 60);
    EXPECT_EQ(Countdown(), "00:00");
    EXPECT_TRUE(EighthOpen()) << "until the next level start";
    EXPECT_TRUE(log.Contains("Time has run out!"));
    // Past the ten minutes, so the next level start finds the stored moment expired and closes the
    // cell that the countdown left open.
    MinutesLater(10.1);
    PlayLevel(1);
    EXPECT_FALSE(EighthOpen());
}

TEST_F(ExtraCell, TheCellStaysOpenAcrossARestartOfTheGame) {
    Start();
    ExtraCellPrefs().SetTimer();
    MinutesLater(4.0);
    // The next launch goes straight into the level again, as the very first did.
    Engine::PlayerPrefs::DeleteKey("FirstOpen");
    log.Clear();
    Relaunch();
    StepUntilSpawned();
    ASSERT_EQ(Cells().size(), 8U);
    EXPECT_TRUE(EighthOpen());
    // Four of the ten minutes have gone by on the wall clock. The countdown resumes from the
    // stored moment and does not start afresh.
    EXPECT_EQ(Countdown(), "05:59");
}

} // namespace
