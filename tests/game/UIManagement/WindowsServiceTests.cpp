/*
 * Exercises the windows service through layers of windows: opening in the current or a higher
 * layer, replacing, closing, once-only windows and failures. A test issues a request, steps frames
 * while input is locked, and then compares the window stack, the darkens and the journal.
 * Durations are measured in frames, at 60 a second, with a tolerance of one. Tests that loop over
 * cases call NextRun first in each pass, so that no window or journal line is carried over.
 */
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"
#include "tests/game/UIManagement/WindowsFixture.h"

#include <gmock/gmock.h>

namespace TestWindows {
namespace {

using ::testing::ElementsAre;

// OpenFirst ends by clearing the journal, so tests that start with it see only the lines caused by
// their own requests.
class Layers : public WindowsTest {
protected:
    // Opens a window as the first layer and lets its opening end.
    void OpenFirst() {
        windows->OpenInCurrentLayer<FadeAndScaleWindow>();
        StepUntilUnlocked();
        Journal().clear();
    }
};

TEST_F(Layers, WithNoWindowOpenEitherOperationOpensTheFirstLayerOverAFadingDarken) {
    for (const bool higher : {false, true}) {
        SCOPED_TRACE(higher ? "higher layer" : "current layer");
        NextRun();
        if (higher) {
            windows->OpenInHigherLayer<FadeAndScaleWindow>();
        } else {
            windows->OpenInCurrentLayer<FadeAndScaleWindow>();
        }
        ASSERT_TRUE(windows->TopmostWindow());
        EXPECT_TRUE(locker->IsLocked());
        // CanOpen is already false while the first window is still moving, and below it stays
        // false once the window stands open. It needs an empty stack as well as free input.
        EXPECT_FALSE(windows->CanOpen());
        ASSERT_EQ(Darkens().size(), 1U);
        Darken& darken = *Darkens().front();
        EXPECT_EQ(AlphaOf(darken), 0.0F);
        // The darken lies directly below its window.
        EXPECT_EQ(darken.GetTransform().GetSiblingIndex() + 1,
                  windows->TopmostWindow()->GetTransform().GetSiblingIndex());

        // 15 frames are 0.25 s, half of the opening, so the darken must be strictly between its
        // two end values.
        Step(15);
        EXPECT_GT(AlphaOf(darken), 0.0F);
        EXPECT_LT(AlphaOf(darken), 0.8F);
        EXPECT_TRUE(locker->IsLocked()) << "input stays locked while the window opens";

        // Counts only the frames still to go; with the 15 already stepped the sum should be about
        // 30, which is 0.5 s.
        const int frames = StepUntilUnlocked();
        EXPECT_NEAR(15 + frames, 30, 1) << "unlocked when the 0.5 s opening has ended";
        EXPECT_FLOAT_EQ(AlphaOf(darken), 0.8F);
        EXPECT_THAT(Journal(), ElementsAre("FadeAndScaleWindow constructed", "FadeAndScaleWindow opening",
                                           "FadeAndScaleWindow opened"));
        EXPECT_FALSE(windows->CanOpen()) << "a window is open";
    }
}

TEST_F(Layers, TheCurrentLayerIsReplacedAfterTheOutgoingWindowClosedAndKeepsItsDarken) {
    // A second window of the same class is a new instance that starts from its template again.
    for (const bool sameClass : {false, true}) {
        SCOPED_TRACE(sameClass ? "same class" : "other class");
        NextRun();
        OpenFirst();
        // The Ref tests false once its window has been destroyed, so it can be kept and checked
        // after the replacement.
        const Engine::Ref<BaseWindow> first = windows->TopmostWindow();
        Darken* darken = Darkens().front();
        if (sameClass) {
            windows->OpenInCurrentLayer<FadeAndScaleWindow>();
        } else {
            windows->OpenInCurrentLayer<FadeWindow>();
        }
        EXPECT_FALSE(windows->TopmostWindow()) << "the outgoing window is off the stack while it closes";
        EXPECT_TRUE(locker->IsLocked());
        Step(10);
        EXPECT_TRUE(locker->IsLocked()) << "input stays locked from the close through the next opening";
        // One wait covers both the closing and the next opening, because input is not released
        // between them.
        StepUntilUnlocked();

        const Engine::Ref<BaseWindow> second = windows->TopmostWindow();
        ASSERT_TRUE(second);
        EXPECT_FALSE(first) << "the first window is destroyed";
        EXPECT_EQ(LiveWindows(), 1U);
        ASSERT_EQ(Darkens().size(), 1U);
        EXPECT_EQ(Darkens().front(), darken) << "the layer's darken is reused";
        EXPECT_FLOAT_EQ(AlphaOf(*darken), 0.8F);
        // FadeAndScaleWindow changes its scale while it moves, so a scale of 1 shows that the new
        // window ended at full size and inherited nothing from the closing one.
        EXPECT_EQ(second->GetTransform().LocalScale(), Engine::Vector3(1.0F));
        const std::string incoming = sameClass ? "FadeAndScaleWindow" : "FadeWindow";
        // "closed" comes before "constructed": the new window is not even created until the old
        // one has finished.
        EXPECT_THAT(Journal(), ElementsAre("FadeAndScaleWindow closed", incoming + " constructed",
                                           incoming + " opening", incoming + " opened"));
    }
}

TEST_F(Layers, AHigherLayerCoversTheOneBelowAndClosingItReturnsWithoutACallToIt) {
    OpenFirst();
    const Engine::Ref<BaseWindow> first = windows->TopmostWindow();
    windows->OpenInHigherLayer<FadeWindow>();
    StepUntilUnlocked();
    const Engine::Ref<BaseWindow> second = windows->TopmostWindow();
    ASSERT_TRUE(second);
    ASSERT_TRUE(first) << "the first window stays open beneath";
    ASSERT_EQ(Darkens().size(), 2U);
    // Draw order in the windows root: darken, first, darken, second.
    Engine::Transform& root = WindowsRoot();
    // Each layer adds two children, the darken and then its window, so two layers make four and
    // the second darken has index 2.
    ASSERT_EQ(root.ChildCount(), 4U);
    EXPECT_EQ(&root.GetChild(1), &first->GetTransform());
    EXPECT_NE(root.GetChild(2).GetGameObject().GetComponent<Darken>(), nullptr);
    EXPECT_EQ(&root.GetChild(3), &second->GetTransform());
    // Nothing of the first window can be pressed: its close button lies under the second window, the rest of
    // the screen under the second darken.
    const Engine::Vector2 firstClose =
        dynamic_cast<Engine::RectTransform&>(first->CloseButton()->GetTransform()).ScreenPosition();
    EXPECT_FALSE(Engine::EventSystem::RaycastAt(firstClose)->GetTransform().IsChildOf(first->GetTransform()));
    // This point is near the corner of the screen and outside the centred card, so the ray meets
    // the second darken.
    EXPECT_EQ(Engine::EventSystem::RaycastAt({5.0F, 5.0F}), &root.GetChild(2).GetGameObject());

    bool closed = false;
    windows->CloseTopmostWindow([&closed] { closed = true; });
    // The stack changes within the call, before the closing animation has run, while the action
    // runs only when it ends.
    EXPECT_EQ(windows->TopmostWindow(), first);
    const int frames = StepUntilUnlocked();
    EXPECT_NEAR(frames, 18, 1) << "the fade closes in 0.3 s";
    EXPECT_TRUE(closed);
    // The darken is still there in the frame that frees the input, so its removal needs one more
    // step.
    Step();
    EXPECT_EQ(Darkens().size(), 1U) << "the second darken destroys itself";
    EXPECT_EQ(windows->TopmostWindow(), first);
    // Only FadeWindow appears. The first window gets no hook call for being covered or uncovered.
    EXPECT_THAT(Journal(), ElementsAre("FadeWindow constructed", "FadeWindow opening", "FadeWindow opened",
                                       "FadeWindow closed"));
}

// Three layers are the maximum. The fourth request acts like one for the current layer: the third
// window closes and its darken serves the new one, so both counts stay at 3.
TEST_F(Layers, WithEveryLayerInUseAHigherLayerReplacesTheTopmostWindow) {
    OpenFirst();
    windows->OpenInHigherLayer<FadeWindow>();
    StepUntilUnlocked();
    windows->OpenInHigherLayer<FromLeftWindow>();
    StepUntilUnlocked();
    const Engine::Ref<BaseWindow> third = windows->TopmostWindow();
    windows->OpenInHigherLayer<FromTopWindow>();
    StepUntilUnlocked();
    Step();
    EXPECT_FALSE(third);
    EXPECT_EQ(LiveWindows(), 3U);
    EXPECT_EQ(Darkens().size(), 3U);
    EXPECT_EQ(Journal().back(), "FromTopWindow opened");
}

// The first request sets a window moving within the call, so the second one finds the service busy
// and is dropped. The record is written regardless of that.
TEST_F(Layers, OnlyTheFirstOfTwoRequestsInOneFrameOpensAndBothAreRecorded) {
    windows->OpenInCurrentLayer<FadeAndScaleWindow>();
    windows->OpenInHigherLayer<FadeWindow>();
    StepUntilUnlocked();
    EXPECT_EQ(LiveWindows(), 1U);
    EXPECT_EQ(Darkens().size(), 1U);
    EXPECT_TRUE(windows->WasTheWindowOpen<FadeAndScaleWindow>());
    EXPECT_TRUE(windows->WasTheWindowOpen<FadeWindow>()) << "a dropped request still counts as opened";
    // A close while a window moves is ignored as well, and its action never runs.
    windows->OpenInCurrentLayer<FadeWindow>();
    bool closed = false;
    windows->CloseTopmostWindow([&closed] { closed = true; });
    StepUntilUnlocked();
    EXPECT_FALSE(closed);
    // The one window left is the FadeWindow that replaced the first. The ignored close did not
    // disturb the replacement.
    EXPECT_EQ(LiveWindows(), 1U);
}

// A plain open writes the record that the once-only calls look for. Prefs survive NextRun, so the
// second run finds the records of the first.
TEST_F(Layers, OnceOpenDoesNothingForAWindowOpenedInAnEarlierRun) {
    windows->OpenInHigherLayer<FadeWindow>();
    StepUntilUnlocked();
    windows->CloseTopmostWindow({});
    // Follows the close without a step between, so a window is still moving. Only the record
    // counts here, and it is written whether or not the window gets to open.
    windows->OpenInCurrentLayer<TextWindow, std::string>("12");
    StepUntilUnlocked();
    NextRun();

    windows->OnceOpenInCurrentLayer<FadeWindow>();
    windows->OnceOpenInCurrentLayer<TextWindow, std::string>("12");
    EXPECT_FALSE(locker->IsLocked()) << "nothing is even locked";
    EXPECT_FALSE(windows->TopmostWindow());
    // The payload is part of the key: "Tests.TextWindow-12" is on record but "Tests.TextWindow-13"
    // is not, so this window does open.
    windows->OnceOpenInCurrentLayer<TextWindow, std::string>("13");
    StepUntilUnlocked();
    EXPECT_THAT(Journal(),
                ElementsAre("TextWindow constructed", "TextWindow opening 13", "TextWindow opened 13"));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Tests.TextWindow-13"));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Tests.FadeWindow"));
}

TEST_F(Layers, RecordsAreKeyedByTheFullNameAndThePayloadsMemberName) {
    using UIManagement::GameWindows::TutorialType;
    using UIManagement::GameWindows::TutorialWindow;
    // Both records are deleted first, so that the first expectation does not depend on what the
    // prefs already hold.
    Engine::PlayerPrefs::DeleteKey(TutorialRecord(TutorialType::Undo));
    Engine::PlayerPrefs::DeleteKey(TutorialRecord(TutorialType::Hint));
    EXPECT_FALSE(windows->WasTheWindowOpen<TutorialWindow>(TutorialType::Undo));
    // Written by hand to pin the stored format: full name, a hyphen, then the name of the enum
    // member. The value 0 shows that the existence of the key decides, not its content.
    Engine::PlayerPrefs::SetInt("UIManagement.GameWindows.TutorialWindow-Undo", 0);
    EXPECT_TRUE(windows->WasTheWindowOpen<TutorialWindow>(TutorialType::Undo)) << "any value counts";
    EXPECT_FALSE(windows->WasTheWindowOpen<TutorialWindow>(TutorialType::Hint));
    EXPECT_TRUE(log.Contains("WasTheWindowOpen UIManagement.GameWindows.TutorialWindow-Undo True"));
    EXPECT_TRUE(log.Contains("WasTheWindowOpen UIManagement.GameWindows.TutorialWindow-Hint False"));
}

TEST_F(Layers, WaitUntilCanOpenCompletesAtTheFirstFrameAfterTheClose) {
    OpenFirst();
    bool done = false;
    // The lambda captures nothing and takes its references as parameters. Parameters are kept in
    // the coroutine's own frame, whereas captures would live in the closure.
    auto waiting = [](IWindowsService& service, bool& flag) -> Engine::Task<> {
        co_await service.WaitUntilCanOpen();
        flag = true;
    };
    // The flag outlives the task: both belong to this test's frame.
    Engine::Task<> task = waiting(*windows, done);
    Step(5);
    EXPECT_FALSE(done);
    windows->CloseTopmostWindow({});
    // Leaves the loop right after the frame in which the closing ended. The waiting task checks
    // earlier in a frame than the tweens run, so it notices the change one step later.
    while (!windows->CanOpen()) {
        EXPECT_FALSE(done);
        Step();
    }
    EXPECT_FALSE(done) << "the closing ended in this frame's tween phase, after the test";
    Step();
    EXPECT_TRUE(done);
}

TEST_F(Layers, AWindowWithoutAnimationOpensAndClosesWithinTheCall) {
    windows->OpenInCurrentLayer<InstantWindow>();
    // Compared before any step, so all three hooks must have run inside the call.
    EXPECT_THAT(Journal(),
                ElementsAre("InstantWindow constructed", "InstantWindow opening", "InstantWindow opened"));
    EXPECT_FALSE(locker->IsLocked());
    // Even a fade of 0 s needs one frame to be applied to the darken.
    Step();
    EXPECT_FLOAT_EQ(AlphaOf(*Darkens().front()), 0.8F) << "the darken fades over 0 s";
    bool closed = false;
    windows->CloseTopmostWindow([&closed] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Journal().back(), "InstantWindow closed");
    Step();
    EXPECT_TRUE(Darkens().empty());
    EXPECT_EQ(LiveWindows(), 0U);
}

TEST_F(Layers, AtTimeScaleZeroTheUnscaledAnimationsPlayAndThePunchWaits) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop run different template instances. Its type
        // also selects the form that takes no payload.
        void (IWindowsService::*open)();
        bool plays;
    };
    const Case cases[] = {
        {"fade and scale", &IWindowsService::OpenInCurrentLayer<FadeAndScaleWindow>, true},
        {"fade", &IWindowsService::OpenInCurrentLayer<FadeWindow>, true},
        {"from left", &IWindowsService::OpenInCurrentLayer<FromLeftWindow>, true},
        {"from top", &IWindowsService::OpenInCurrentLayer<FromTopWindow>, true},
        {"punch", &IWindowsService::OpenInCurrentLayer<PunchWindow>, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        Engine::Time::SetTimeScale(0.0F);
        ((*windows).*c.open)();
        // 60 frames are 1 s of real time, enough for each opening that ignores the time scale.
        Step(60);
        EXPECT_EQ(!locker->IsLocked(), c.plays);
        Engine::Time::SetTimeScale(1.0F);
        // Openings that ignored the time scale are over, so this gives 0 frames for them. The
        // punch has not advanced at all and needs its full 0.75 s, which is 45 frames.
        const int frames = StepUntilUnlocked();
        if (!c.plays) {
            EXPECT_NEAR(frames, 45, 1) << "the punch completes 0.75 s after its start";
        }
        EXPECT_FLOAT_EQ(AlphaOf(*Darkens().front()), 0.8F) << "the darken fades on real time";
    }
}

// The missing template must be noticed before anything is closed or locked, otherwise the open
// window would be lost with nothing to replace it.
TEST_F(Layers, AClassWithoutTemplateIsLoggedAndLeavesInputAndStacksAsTheyWere) {
    OpenFirst();
    const Engine::Ref<BaseWindow> first = windows->TopmostWindow();
    windows->OpenInCurrentLayer<UnlistedWindow>();
    EXPECT_TRUE(log.Contains("No window template of the class Tests.UnlistedWindow"));
    EXPECT_FALSE(locker->IsLocked());
    EXPECT_EQ(windows->TopmostWindow(), first);
    Step(30);
    EXPECT_TRUE(Journal().empty()) << "the open window was not closed";
    EXPECT_EQ(Darkens().size(), 1U);
    windows->OnceOpenInCurrentLayer<UnlistedWindow>();
    // Unlike a request dropped because a window is moving, one without a template leaves no
    // record.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(std::string(UnlistedWindow::FullName)))
        << "once it has a template, a once-only window is still shown";
}

// The exception from OnOpening must not reach the caller: the service logs it, releases the input
// and removes what it had already put on screen.
TEST_F(Layers, AWindowThatFailsToOpenIsRemovedWithItsDarkenAndInputIsFree) {
    windows->OpenInCurrentLayer<BrokenWindow>();
    EXPECT_TRUE(log.Contains("The window Tests.BrokenWindow could not be opened"));
    EXPECT_FALSE(locker->IsLocked());
    Step(30);
    EXPECT_EQ(Engine::FindObjectOfType<BrokenWindow>(), nullptr) << "nothing is left on screen";
    EXPECT_TRUE(Darkens().empty());
    EXPECT_FALSE(windows->TopmostWindow());
    OpenFirst();
    EXPECT_TRUE(windows->TopmostWindow()) << "the next window opens as usual";
}

TEST_F(Layers, CloseWindowTakesALowerLayerAndItsDarkenOffTheStacks) {
    OpenFirst();
    const Engine::Ref<BaseWindow> first = windows->TopmostWindow();
    windows->OpenInHigherLayer<FadeWindow>();
    StepUntilUnlocked();
    const Engine::Ref<BaseWindow> second = windows->TopmostWindow();
    // The first entry is taken to be the darken of the lower layer. After the close this pointer
    // is only compared, never followed, because its darken is gone.
    Darken* lower = Darkens().front();
    bool closed = false;
    windows->CloseWindow(*first, [&closed] { closed = true; });
    // Closing a covered window does not lock input, so the upper window stays usable and the test
    // steps a fixed 30 frames instead of waiting for an unlock.
    EXPECT_FALSE(locker->IsLocked());
    Step(30);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(first);
    ASSERT_EQ(Darkens().size(), 1U);
    EXPECT_NE(Darkens().front(), lower);
    EXPECT_EQ(windows->TopmostWindow(), second);
    // Closing the upper window now has to empty both stacks; a leftover entry of the lower layer
    // would show up as a topmost window or a darken.
    windows->CloseTopmostWindow({});
    StepUntilUnlocked();
    Step();
    EXPECT_FALSE(windows->TopmostWindow());
    EXPECT_TRUE(Darkens().empty());
}

} // namespace
} // namespace TestWindows
