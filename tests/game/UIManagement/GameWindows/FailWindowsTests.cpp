/*
 * Plays a level to a loss, by time or by a full row, and checks what the fail windows then offer:
 * a continue paid for by an advert, a restart, or the way home. PlayLevel comes first, then a
 * helper forces the loss, then taps go to the topmost window. A rewarded advert stays pending
 * until the test calls Earn or Decline, so the continue's click has to run out before either has
 * anything to settle. The advert counters add up over a test, and loops that check them set them
 * back by hand.
 */
#include "engine/ui/Text.h"
#include "game/GameLogic/Model.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/States/LoadLevelState.h"
#include "game/States/LobbyState.h"
#include "game/UIManagement/GameWindows/FirstFailWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAreArray;
using UIManagement::GameWindows::FirstFailWindow;

class FailWindows : public TestLevelWindows::LevelWindows {
protected:
    // Lets the countdown run out with this much time left: the HUD asks for the fail window.
    void RunOutOfTime() {
        // Forty frames are about 0.67 s at the 60 a second StepSeconds counts with, so 0.5 s runs
        // out and some ten frames remain for the window to come up.
        Logic().SetCurTimer(0.5F);
        Step(40);
    }
    // Fills the row with seven kinds, one item each.
    void FillTheRow() {
        // With one item of each kind no three are alike, so the row stays full. The call to at()
        // throws if the level has fewer than seven kinds.
        const auto kinds = Kinds();
        for (std::size_t i = 0; i < 7; ++i) {
            Collector().Add(FreeItem(kinds.at(i)));
        }
        Step(40);
    }
    // Taps the continue and waits out its delay, the length of the click.
    void TapContinue() {
        TapButton("continueBtn");
        // 0.25 + 0.05 s makes 18 frames against the click's 15, so the advert has been asked for
        // on return.
        StepSeconds(TestLevelWindows::FakeAudio::ClickLength + 0.05F);
    }
};

TEST_F(FailWindows, ATimeContinueAddsThirtySecondsNeverPastTheFullTime) {
    // 0.5 + 30 fits within the level's time, while 100 + 30 = 130 is held at the full 121.
    const struct {
        float left; // when the advert is watched
        float after;
    } cases[] = {{0.5F, 30.5F}, {100.0F, 121.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        PlayLevel(2);
        RunOutOfTime();
        ASSERT_EQ(TopmostWindowName(), "FirstFailWindow");
        EXPECT_EQ(Topmost("desc").GetComponent<Engine::Text>()->text,
                  Localization::StringExtension::Translate("failedWindowOutOfTimeDesc"));
        TapContinue();
        ASSERT_EQ(Ads().rewarded, 1);
        // Set after the advert is asked for and read straight after Earn, with no frame stepped
        // between, so the countdown takes nothing off the exact sum.
        Logic().SetCurTimer(c.left);
        Ads().Earn();
        Ads().rewarded = 0;
        EXPECT_FLOAT_EQ(Logic().CurTimer(), c.after);
        Step(40);
        EXPECT_EQ(TopmostWindowName(), "") << "the level goes on";
    }
}

TEST_F(FailWindows, ACellContinuePutsTheLastThreeBackOnTheFieldAndKeepsTheOthers) {
    PlayLevel(19);
    const auto kinds = Kinds();
    FillTheRow();
    ASSERT_EQ(TopmostWindowName(), "FirstFailWindow");
    EXPECT_EQ(Topmost("desc").GetComponent<Engine::Text>()->text,
              Localization::StringExtension::Translate("failedWindowOutOfCellDesc"));
    // Taken before the advert pays, because the last three items leave the row then and could not
    // be reached through it.
    const auto row = Collector().CollectedModels();
    TapContinue();
    Ads().Earn();
    Step(40);
    // Of the kinds put in as 0 to 6, the row keeps 0 to 3 in their old order.
    EXPECT_THAT(RowKeys(), ElementsAreArray(std::vector<std::string>(kinds.begin(), kinds.begin() + 4)));
    for (std::size_t i = 4; i < 7; ++i) {
        EXPECT_FALSE(row[i]->parent) << "item " << i << " is back on the field";
    }
    EXPECT_EQ(TopmostWindowName(), "");
}

TEST_F(FailWindows, TheContinueAnswersOnlyAfterItsClickAndIgnoresASecondPressMeanwhile) {
    PlayLevel(2);
    RunOutOfTime();
    TapButton("continueBtn");
    // Each tap takes two frames, so both presses fall well within the click's 15.
    TapButton("continueBtn");
    EXPECT_EQ(Ads().rewarded, 0) << "the click is still playing";
    StepSeconds(TestLevelWindows::FakeAudio::ClickLength + 0.05F);
    EXPECT_EQ(Ads().rewarded, 1) << "the second press fell on a button that took no touches";

    // An advert closed early pays nothing: the window stays and the continue can be pressed again.
    Ads().Decline();
    EXPECT_EQ(TopmostWindowName(), "FirstFailWindow");
    TapContinue();
    EXPECT_EQ(Ads().rewarded, 2);
}

TEST_F(FailWindows, ASecondTimeOutOffersNoContinueAndItsRestartBuildsTheLevelAgain) {
    PlayLevel(2);
    RunOutOfTime();
    TapContinue();
    Ads().Earn();
    Step(40);
    RunOutOfTime();
    ASSERT_EQ(TopmostWindowName(), "SecondFailWindow");
    // Named gives null for a missing button, where Topmost would throw.
    EXPECT_EQ(Named(Windows().TopmostWindow()->GetTransform(), "continueBtn"), nullptr);
    EXPECT_EQ(Audio().Times(Services::AudioService::SoundName::LoseWindowOpen).size(), 2U);

    TapButton("restartBtn");
    EXPECT_EQ(Ads().interstitials, 1);
    // The tap itself steps two frames, about 0.033 s, which the tolerance of 0.05 s allows for.
    EXPECT_NEAR(Logic().CurTimer(), Logic().MaxTimer(), 0.05F) << "the countdown starts again";
    Step(40);
    EXPECT_EQ(TopmostWindowName(), "");
    EXPECT_EQ(Progress().CurrentLevel(), 2) << "the same level";
    // A restart is a new attempt: its first time-out offers the continue again.
    StepUntilSpawned();
    RunOutOfTime();
    EXPECT_EQ(TopmostWindowName(), "FirstFailWindow");
}

TEST_F(FailWindows, HomeFromEitherWindowLeadsToTheLobbyThroughAnInterstitial) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second" : "first");
        Ads().interstitials = 0;
        // The first pass ends in the lobby, so the second has to load the Game scene again before
        // it can play a level.
        if (ActiveScene() != "Game") {
            Machine().Enter<States::LoadLevelState, std::string>("Game");
            StepUntilSpawned();
        }
        PlayLevel(2);
        RunOutOfTime();
        if (second) {
            TapContinue();
            Ads().Earn();
            Step(40);
            RunOutOfTime();
        }
        ASSERT_EQ(TopmostWindowName(), second ? "SecondFailWindow" : "FirstFailWindow");
        TapButton("homeBtn");
        EXPECT_EQ(Ads().interstitials, 1);
        EXPECT_NE(dynamic_cast<States::LobbyState*>(Machine().ActiveState()), nullptr);
        // The lobby state is active right after the tap, since the fake interstitial closes at
        // once; the scene is checked some frames later.
        Step(10);
        EXPECT_EQ(ActiveScene(), "Lobby");
        EXPECT_TRUE(World().FindObjectsOfType<GameLogic::Model>().empty())
            << "leaving the level cleared the board";
    }
}

} // namespace
