/*
 * Checks the two ways in which a player closes a window: the Escape key, handled by an
 * EscapeButtonListener, and the window's own close button. The fixture wires a listener to the
 * windows service and the waiting screen. A test then opens a window, steps until the opening has
 * released its lock, sends input through the platform and looks at which window is topmost.
 */
#include "engine/ui/RectTransform.h"
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenConfiguration.h"
#include "tests/game/UIManagement/WindowsFixture.h"

namespace TestWindows {
namespace {

using UIManagement::UIWindows::Windows::EscapeButtonListener;
using UIManagement::WaitingScreen::WaitingScreenConfiguration;

class BackKey : public WindowsTest {
protected:
    BackKey() {
        Engine::GameObject::Create("EscapeButtonListener")
            .AddComponent<EscapeButtonListener>()
            .Construct(windows, waitingScreen);
    }

    void PressBack() {
        platform->InjectKeyPress(Engine::KeyCode::Escape);
        // A window that closes needs frames to go, so the tests look at the topmost window only
        // after sixty of them.
        Step(60);
    }

    void Tap(const Engine::Button& button) {
        platform->InjectTap(dynamic_cast<Engine::RectTransform&>(button.GetTransform()).ScreenPosition());
        Step(60);
    }
};

TEST_F(BackKey, ClosesOnlyAClosableWindowAndNothingWhileTheWaitingScreenIsShown) {
    struct Case {
        const char* name;
        // A pointer to one instance of the member template, so that the table can choose the type
        // of window to open.
        void (IWindowsService::*open)();
        bool waitingScreen;
        bool closes;
    };
    const Case cases[] = {
        {"closable", &IWindowsService::OpenInCurrentLayer<FadeAndScaleWindow>, false, true},
        {"not closable", &IWindowsService::OpenInCurrentLayer<FixedWindow>, false, false},
        {"waiting screen shown", &IWindowsService::OpenInCurrentLayer<FadeAndScaleWindow>, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        // Each case makes its listener after NextRun, from the windows service and waiting screen
        // that are current by then.
        Engine::GameObject::Create("EscapeButtonListener")
            .AddComponent<EscapeButtonListener>()
            .Construct(windows, waitingScreen);
        ((*windows).*c.open)();
        // The key is pressed only once the lock is free, so a press without effect is due to the
        // window or the waiting screen and not to an opening still under way.
        StepUntilUnlocked();
        if (c.waitingScreen) {
            waitingScreen->Open(WaitingScreenConfiguration::Builder().Build());
        }
        PressBack();
        EXPECT_EQ(!windows->TopmostWindow(), c.closes);
    }
}

TEST_F(BackKey, WithNoWindowOpenTheBackKeyDoesNothing) {
    PressBack();
    // A press with nothing to close must also leave no lock and no darkening behind.
    EXPECT_FALSE(windows->TopmostWindow());
    EXPECT_FALSE(locker->IsLocked());
    EXPECT_TRUE(Darkens().empty());
}

TEST_F(BackKey, TheCloseButtonClosesAClosableWindowAndANonClosableOneHasNoListener) {
    windows->OpenInCurrentLayer<FixedWindow>();
    StepUntilUnlocked();
    Engine::Button& fixedClose = *windows->TopmostWindow()->CloseButton();
    EXPECT_EQ(fixedClose.onClick.Count(), 0U);
    windows->TopmostWindow()->SetActiveClosable(true);
    EXPECT_TRUE(windows->TopmostWindow()->ClosableFromUser());
    // Opening in the current layer replaces the fixed window instead of stacking on it, so a
    // single close below leaves no window at all.
    windows->OpenInCurrentLayer<FadeWindow>();
    StepUntilUnlocked();
    Tap(*windows->TopmostWindow()->CloseButton());
    EXPECT_FALSE(windows->TopmostWindow());
    EXPECT_EQ(Journal().back(), "FadeWindow closed");
}

TEST_F(BackKey, SetActiveClosableHidesTheCloseButton) {
    windows->OpenInCurrentLayer<FadeWindow>();
    StepUntilUnlocked();
    BaseWindow& window = *windows->TopmostWindow();
    // One call shuts both ways out: the button is hidden, and the back key pressed below leaves
    // the window open.
    window.SetActiveClosable(false);
    EXPECT_FALSE(window.ClosableFromUser());
    EXPECT_FALSE(window.CloseButton()->GetGameObject().ActiveSelf());
    PressBack();
    EXPECT_TRUE(windows->TopmostWindow());
}

} // namespace
} // namespace TestWindows
