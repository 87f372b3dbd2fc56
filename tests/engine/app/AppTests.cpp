/*
 * Runs the application on a headless platform and checks what reaches the game from outside: focus
 * changes, quitting, links, input and work from other threads. Tests inject an event, or ask for
 * something, and then step a frame, since events take effect in the next frame and not at the
 * call. Tests of the run loop first drop the fixture's application and build their own with a
 * frame limit.
 */
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/support/HeadlessApp.h"

#include <thread>
#include <vector>

namespace {

// Records the calls a component gets from the application, so that a test can check both their
// order and that none is repeated.
class FocusListener : public Engine::Component {
public:
    std::vector<bool> focus;
    int quits = 0;

protected:
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnApplicationQuit() override { ++quits; }
};

class Apps : public TestSupport::HeadlessAppTest {};

TEST_F(Apps, FocusChangesAndQuitReachComponentsAndListeners) {
    auto& listener = Engine::GameObject::Create("listener").AddComponent<FocusListener>();
    std::vector<bool> heard;
    int quitting = 0;
    const auto focusSubscription = Engine::Application::OnFocusChanged([&](bool f) { heard.push_back(f); });
    const auto quitSubscription = Engine::Application::OnQuitting([&] { ++quitting; });

    platform->InjectFocus(false);
    platform->InjectFocus(false); // no change: not reported twice
    Step();
    platform->InjectFocus(true);
    Step();
    EXPECT_EQ(listener.focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // Quit is only a request. The application counts as having quit once the running frame is
    // over, and by then the component and the subscriber have been told once each.
    Engine::Application::Quit();
    EXPECT_FALSE(app->HasQuit()) << "the frame ends first";
    Step();
    EXPECT_TRUE(app->HasQuit());
    EXPECT_EQ(listener.quits, 1);
    EXPECT_EQ(quitting, 1);
}

TEST_F(Apps, FrameLimitQuitsAfterThatManyFrames) {
    TestSupport::TempFolder folder;
    Engine::AppOptions options;
    options.dataDir = folder.Path();
    options.frames = 3;
    // The fixture's application goes away before the second one is built, so the two never exist
    // side by side.
    app.reset();
    Engine::App limited(options, std::make_unique<Engine::HeadlessPlatform>());
    EXPECT_EQ(limited.Run(), 0);
    EXPECT_EQ(Engine::Time::FrameCount(), 3);
}

TEST_F(Apps, ASetClockRunningOffTheCalendarStopsAndTheGameStillQuitsAsUsual) {
    // One second is left on the calendar and the run lasts 1.5 s, so about 30 frames come after
    // the end. An error said every frame would show up as about that many instead of one.
    const auto clock = std::make_shared<Engine::ManualClock>(Engine::DateTime(9999, 12, 31, 23, 59, 59));
    Engine::Clock::SetCurrent(clock);
    Engine::AppOptions options;
    options.dataDir = dataFolder.Path();
    options.frames = 90; // 1.5 s: past the last second of the calendar
    // The same clock gives both the date and the frame time, so running frames is what carries the
    // date to the end.
    options.frameClock = clock;
    app.reset();
    Engine::App limited(options, std::make_unique<Engine::HeadlessPlatform>());
    int quitting = 0;
    const auto quitSubscription = Engine::Application::OnQuitting([&] { ++quitting; });
    // The start value differs from success, so a Run that throws fails the next check as well.
    int code = -1;
    EXPECT_NO_THROW(code = limited.Run());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(quitting, 1) << "the quit notification, which saves, still runs";
    EXPECT_EQ(Engine::DateTime::Now().Year(), 9999);
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1U) << "said once, not every frame";
    // The current clock is set for the whole process and could otherwise reach later tests.
    Engine::Clock::SetCurrent(nullptr);
}

TEST(OpenURL, OnlyWebAndMailLinksAreOpened) {
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    Engine::AppOptions options;
    options.dataDir = folder.Path();
    Engine::App app(options, std::make_unique<Engine::HeadlessPlatform>());
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ls -la", ""}) {
        EXPECT_FALSE(Engine::Application::OpenURL(refused)) << refused;
    }
    // One warning for each of the four refused links.
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 4U);
    for (const char* handed : {"https://studio.example/privacy", "MAILTO:help@studio.example"}) {
        EXPECT_TRUE(Engine::Application::OpenURL(handed)) << handed;
    }
    // The cast to a reference throws if the platform is of another type. The links are recorded as
    // they were written: the scheme is matched without regard to case, but "MAILTO" is not
    // changed.
    const auto& platform = dynamic_cast<Engine::HeadlessPlatform&>(app.Platform());
    EXPECT_EQ(platform.OpenedLinks(),
              (std::vector<std::string>{"https://studio.example/privacy", "MAILTO:help@studio.example"}));
}

} // namespace

namespace {

// The first frame sees the press, the second only the release of the button, and the third
// nothing. A tap therefore takes two frames to pass through completely.
TEST_F(Apps, TappedKeysAndButtonsAreDownForExactlyOneFrame) {
    platform->InjectKeyPress(Engine::KeyCode::Escape);
    platform->InjectTap({120.0F, 300.0F});
    Step();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(Engine::Input::MousePosition(), Engine::Vector2(120.0F, 300.0F));
    EXPECT_TRUE(Engine::Input::AnyKey());
    Step();
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Engine::Input::AnyKey());
    Step();
    EXPECT_FALSE(Engine::Input::GetMouseButtonUp(0));
}

} // namespace

namespace {

TEST_F(Apps, WorkPostedFromAnotherThreadRunsInTheNextFrameBeforeUpdate) {
    int ran = 0;
    // The join comes before the check, so the post has surely been made and reading the counter
    // does not race with the other thread.
    std::thread([queue = app->MainThread(), &ran] { queue->Post([&ran] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0) << "never on the posting thread";
    Step();
    EXPECT_EQ(ran, 1);
}

} // namespace
