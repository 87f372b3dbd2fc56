/*
 * Drives the waiting screen through its service and checks each way it can end: its timer, the
 * player's button, a call to Close, or the loss of the UI root. A builder makes the configuration,
 * Open shows one screen from it, and two counters tell which of the configured actions ran. Time
 * passes only through stepped frames, so each delay is probed just before and just after it is
 * due.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenConfiguration.h"
#include "tests/game/UIManagement/WindowsFixture.h"

#include <cmath>

namespace TestWindows {
namespace {

using UIManagement::WaitingScreen::WaitingScreen;
using UIManagement::WaitingScreen::WaitingScreenConfiguration;

class Waiting : public WindowsTest {
protected:
    // Searched for on each call, so it gives null once the screen is gone.
    [[nodiscard]] WaitingScreen* Screen() { return World().FindObjectOfType<WaitingScreen>(); }
    // Converts at 60 frames per second, so 9.9 s is 594 frames. It rounds because a float product
    // just under a whole number would lose a frame if cut off.
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0F))); }

    int autoClosed = 0;
    int userClosed = 0;
    // Both actions are set but no delay, so a test that sets none gets the default of ten seconds.
    // The actions capture the fixture, not the builder, and stay valid when the builder is
    // returned by value.
    WaitingScreenConfiguration::Builder Counting() {
        WaitingScreenConfiguration::Builder builder;
        builder.SetOnAutoCloseAction([this] { ++autoClosed; }).SetOnUserClosedAction([this] {
            ++userClosed;
        });
        return builder;
    }
};

TEST_F(Waiting, TheBuilderStartsFromTheDefaultsAndCopiesWhatWasSet) {
    const WaitingScreenConfiguration plain = WaitingScreenConfiguration::Builder().Build();
    EXPECT_FLOAT_EQ(plain.AutoCloseDelay(), 10.0F);
    EXPECT_FALSE(plain.OnAutoClose());
    EXPECT_FALSE(plain.WithCloseButton());
    EXPECT_FALSE(plain.OnUserClosed());
    EXPECT_FLOAT_EQ(plain.CloseButtonShowingDelay(), 0.0F);

    WaitingScreenConfiguration::Builder builder;
    builder.SetAutoCloseTime(4.0F).SetWithCloseButton(2.0F);
    const WaitingScreenConfiguration set = builder.Build();
    // Changed after Build on purpose: the built configuration must still say 4.
    builder.SetAutoCloseTime(7.0F);
    EXPECT_FLOAT_EQ(set.AutoCloseDelay(), 4.0F) << "a built configuration does not change with its builder";
    EXPECT_TRUE(set.WithCloseButton());
    EXPECT_FLOAT_EQ(set.CloseButtonShowingDelay(), 2.0F);
}

TEST_F(Waiting, APlainScreenClosesItselfAfterTenSecondsWithoutAButton) {
    waitingScreen->Open(WaitingScreenConfiguration::Builder().Build());
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(waitingScreen->IsOpen());
    EXPECT_EQ(&Screen()->GetTransform(), &uiRoot->UIRoot()->GetChild(uiRoot->UIRoot()->ChildCount() - 1))
        << "it covers the windows root";
    EXPECT_FALSE(Screen()->GetTransform().Find("CloseButton")->GetGameObject().ActiveSelf());
    // The two waits end at 9.9 and 10.1 s, on either side of the ten-second default.
    Seconds(9.9F);
    EXPECT_TRUE(waitingScreen->IsOpen());
    Seconds(0.2F);
    EXPECT_FALSE(waitingScreen->IsOpen());
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(Waiting, TheCloseButtonAppearsAfterItsDelayAndRunsOnlyThePlayersAction) {
    waitingScreen->Open(Counting().SetWithCloseButton(2.0F).SetAutoCloseTime(10.0F).Build());
    Engine::GameObject& button = Screen()->GetTransform().Find("CloseButton")->GetGameObject();
    Seconds(1.9F);
    EXPECT_FALSE(button.ActiveSelf());
    Seconds(0.2F);
    ASSERT_TRUE(button.ActiveSelf());
    // The tap goes to a place on the screen, not to the button object, so the button has to be
    // showing by now.
    platform->InjectTap(dynamic_cast<Engine::RectTransform&>(button.GetTransform()).ScreenPosition());
    Step(3);
    EXPECT_EQ(userClosed, 1);
    EXPECT_FALSE(waitingScreen->IsOpen());
    // Runs past the time at which the automatic close was due, to show that the player's close
    // cancelled it.
    Seconds(10.0F);
    EXPECT_EQ(autoClosed, 0);
    EXPECT_EQ(userClosed, 1);
}

TEST_F(Waiting, ClosingFromOutsideRunsNeitherActionAndANewOpenShowsANewScreen) {
    waitingScreen->Open(Counting().SetWithCloseButton(0.0F).Build());
    Step();
    waitingScreen->Close();
    Step();
    EXPECT_FALSE(waitingScreen->IsOpen());
    // Longer than the default ten seconds, so a timer that outlived Close would be counted.
    Seconds(11.0F);
    EXPECT_EQ(autoClosed + userClosed, 0);
    waitingScreen->Close(); // nothing is shown: nothing happens

    waitingScreen->Open(Counting().SetAutoCloseTime(1.0F).Build());
    EXPECT_TRUE(waitingScreen->IsOpen());
    Seconds(1.1F);
    EXPECT_EQ(autoClosed, 1);
    EXPECT_FALSE(waitingScreen->IsOpen());
}

TEST_F(Waiting, ASecondOpenIsIgnoredAndTheFirstScreenKeepsItsTimers) {
    waitingScreen->Open(Counting().SetAutoCloseTime(2.0F).Build());
    // Kept only to compare addresses: the same pointer after the second Open means the screen was
    // not replaced.
    WaitingScreen* first = Screen();
    int ignored = 0;
    waitingScreen->Open(WaitingScreenConfiguration::Builder()
                            .SetAutoCloseTime(0.5F)
                            .SetOnAutoCloseAction([&ignored] { ++ignored; })
                            .Build());
    EXPECT_EQ(World().FindObjectsOfType<WaitingScreen>().size(), 1U);
    EXPECT_EQ(Screen(), first);
    // Past both delays, 2 s and 0.5 s, so either configuration would have run its action if it
    // were in force.
    Seconds(2.1F);
    EXPECT_EQ(autoClosed, 1);
    EXPECT_EQ(ignored, 0);
}

TEST_F(Waiting, TheDelaysAreGameTimeAndStandStillWhileThePauseLasts) {
    waitingScreen->Open(Counting().SetWithCloseButton(2.0F).SetAutoCloseTime(3.0F).Build());
    Engine::GameObject& button = Screen()->GetTransform().Find("CloseButton")->GetGameObject();
    Engine::Time::SetTimeScale(0.0F);
    // Five seconds of frames exceed both delays, but at time scale 0 none of it counts. The 3.1 s
    // after the pause must then cover the full 3 s.
    Seconds(5.0F);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(waitingScreen->IsOpen());
    Engine::Time::SetTimeScale(1.0F);
    Seconds(3.1F);
    EXPECT_EQ(autoClosed, 1);
}

TEST_F(Waiting, ASceneChangeEndsTheScreenAndTheServiceIsClosedAgain) {
    waitingScreen->Open(Counting().Build());
    // The screen hangs under this root and goes with it. The service must notice this by itself,
    // as nobody calls Close.
    Engine::Destroy(uiRoot->UIRoot()->GetGameObject());
    Step();
    EXPECT_FALSE(waitingScreen->IsOpen());
    EXPECT_EQ(autoClosed, 0);
}

} // namespace
} // namespace TestWindows
