/*
 * Drives a headless game through focus loss, return, quit and relaunch, and checks what becomes of
 * its notifications. A test moves a manual clock or injects a platform event, steps a frame, then
 * reads the schedule file, the log and the recording display and timers. In the background due
 * entries go to the display, a quit hands the pending ones to the user timers, and a return or a
 * new start withdraws them. The clock, the desktop services and the IsInitialized flag are
 * process-wide, so the fixture sets them before each launch.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/services/notifications/NotificationScheduleFile.h"
#include "engine/services/notifications/StoredNotification.h"
#include "game/Services/NotificationsService/ReminderNotification.h"
#include "game/VelnorPushNotifications/PushNotifications.h"
#include "game/VelnorPushNotifications/PushNotificationsInitializer.h"
#include "tests/game/VelnorPushNotifications/RecordingNotificationServices.h"
#include "tests/game/support/GameTest.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::Notifications::DesktopNotificationServices;
using Engine::Notifications::NotificationSchedule;
using Engine::Notifications::NotificationScheduleFile;
using VelnorPushNotifications::PushNotificationsInitializer;

// The game launched on a set clock, with a desktop display and user timers that record what they are asked.
class PushNotificationsTests : public TestSupport::GameTest {
protected:
    // IsInitialized is static and would keep its value from the previous test. The clock and the
    // services are set before the launch, so that the game finds them from its first frame.
    PushNotificationsTests() {
        PushNotificationsInitializer::IsInitialized = false;
        Engine::Clock::SetCurrent(clock);
        UseDesktop(true);
    }
    // The base teardown runs while the clock and the services are still set; they are taken away
    // after it, so that the next test does not inherit them.
    void TearDown() override {
        GameTest::TearDown();
        DesktopNotificationServices::SetCurrent({});
        Engine::Clock::SetCurrent(nullptr);
    }

    void UseDesktop(bool withServices) {
        DesktopNotificationServices::SetCurrent(withServices ? DesktopNotificationServices{display, timers}
                                                             : DesktopNotificationServices{});
    }
    // Launches (or relaunches) the game and steps until the notifications have started.
    void Start(bool relaunch = false) {
        // Relaunch does not touch this flag. Left true from the earlier run, it would end the wait
        // below before the new run had started its notifications.
        PushNotificationsInitializer::IsInitialized = false;
        relaunch ? Relaunch() : Launch();
        // The cap turns a start that never comes into a failed assertion instead of an endless
        // loop.
        for (int frame = 0; frame < 600 && !PushNotificationsInitializer::IsInitialized; ++frame) {
            Step();
        }
        ASSERT_TRUE(PushNotificationsInitializer::IsInitialized);
        Step();
    }
    void Focus(bool hasFocus) {
        platform->InjectFocus(hasFocus);
        Step();
    }
    // The clock jumps by the whole span before a single frame runs, so several fire times can fall
    // due in one step.
    void Pass(TimeSpan time) {
        clock->Advance(time);
        Step();
    }
    // Reads the file anew at each call, so it shows what was really saved. If the read failed,
    // value() throws and the test fails.
    [[nodiscard]] NotificationSchedule Stored() const {
        return NotificationScheduleFile(dataFolder.Path()).Read().value();
    }
    [[nodiscard]] std::size_t LogLines(std::string_view text) const {
        const auto texts = log.Texts();
        return static_cast<std::size_t>(
            std::count_if(texts.begin(), texts.end(),
                          [text](const std::string& t) { return t.find(text) != std::string::npos; }));
    }

    // The expected dates count from this morning: the reminder two days on falls on 17 June and
    // the one fourteen days on falls on 29 June, both at 10:00.
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(DateTime(2026, 6, 15, 9, 0, 0));
    std::shared_ptr<TestSupport::RecordingDisplay> display =
        std::make_shared<TestSupport::RecordingDisplay>();
    std::shared_ptr<TestSupport::RecordingTimers> timers = std::make_shared<TestSupport::RecordingTimers>();
};

TEST_F(PushNotificationsTests, FocusLostSchedulesAllFiveAndRegainedCancelsAll) {
    Start();
    EXPECT_TRUE(Stored().pending.empty());
    display->closed.clear(); // the start's own cancellation

    Focus(false);
    const NotificationSchedule left = Stored();
    ASSERT_EQ(left.pending.size(), 5U);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(left.pending[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(left.pending[i].title, "Korvane");
    }
    EXPECT_EQ(left.pending[1].fireTime, DateTime(2026, 6, 17, 10, 0, 0));
    EXPECT_EQ(left.pending[4].repeatInterval, TimeSpan(24, 0, 0));
    EXPECT_EQ(LogLines("OnApplicationFocus Notifications False"), 1U);
    EXPECT_EQ(LogLines("Schedule Notification "), 5U);
    EXPECT_TRUE(log.Contains("Schedule Notification We miss you! Come back and play. 17.06.2026 10:00:00"));

    Pass(TimeSpan::FromSeconds(40));
    Focus(true);
    EXPECT_TRUE(Stored().pending.empty());
    EXPECT_EQ(display->closed, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    // Back within a minute: nothing fires, however long the game then stays in front.
    Pass(TimeSpan::FromDays(3));
    Step(3);
    // It is now 18 June, past three midnights and the reminder of 17 June 10:00, so an entry left
    // pending would have been shown. The timers are empty because losing focus alone hands them
    // nothing.
    EXPECT_TRUE(display->shown.empty());
    EXPECT_TRUE(timers->scheduled.empty());
}

TEST_F(PushNotificationsTests, InTheBackgroundWhatFallsDueIsShownOnceAndRepeatsMoveOn) {
    // One minute before midnight: the passes of 30 and 31 seconds below end at 23:59:30 and at
    // 00:00:01 on 16 June.
    clock->Set(DateTime(2026, 6, 15, 23, 59, 0));
    Start();
    Focus(false);
    Pass(TimeSpan::FromSeconds(30));
    EXPECT_TRUE(display->shown.empty()) << "nothing is due before midnight";

    Pass(TimeSpan::FromSeconds(31));
    Step(5);
    ASSERT_EQ(display->shown.size(), 1U);
    EXPECT_EQ(display->shown[0].id, 5);
    EXPECT_EQ(display->shown[0].title, "Korvane");
    EXPECT_EQ(display->shown[0].body, "Your daily reward is ready!");
    const NotificationSchedule after = Stored();
    ASSERT_EQ(after.pending.size(), 5U) << "the daily-reward notification repeats";
    EXPECT_EQ(after.Find(5)->fireTime, DateTime(2026, 6, 17, 0, 0, 0));

    // Two days in the background: each notification once, the one-off reminder taken off the schedule.
    Pass(TimeSpan::FromDays(2));
    Step(5);
    std::vector<std::int32_t> ids;
    for (const auto& shown : display->shown) {
        ids.push_back(shown.id);
    }
    // The leading 5 is from the first night. At 00:00:01 on 18 June entry 5 has missed two
    // midnights, yet it is shown once for both.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 1, 2, 5}));
    EXPECT_EQ(Stored().Find(2), nullptr);
    // A repeating entry skips the times already past, so the next one is 10:00 on the day the
    // clock has reached.
    EXPECT_EQ(Stored().Find(1)->fireTime, DateTime(2026, 6, 18, 10, 0, 0));
}

TEST_F(PushNotificationsTests, QuitHandsPendingToTheUserTimersAndTheNextStartCancelsThem) {
    Start();
    // No focus loss is injected first, so the quit alone must fill the schedule.
    platform->InjectQuit();
    Step();
    EXPECT_EQ(LogLines("OnApplicationQuit Notifications "), 1U);
    ASSERT_EQ(timers->scheduled.size(), 5U);
    EXPECT_EQ(timers->scheduled[3].fireTime, DateTime(2026, 6, 29, 10, 0, 0));
    EXPECT_TRUE(Stored().handedToTimers);

    // What a timer starts shows the stored text, as long as the game has not run again.
    const DesktopNotificationServices services{display, timers};
    const auto shown = Engine::Notifications::ShowStoredNotification(4, dataFolder.Path(), services);
    ASSERT_TRUE(shown.has_value()) << shown.error();
    EXPECT_EQ(*shown, Engine::Notifications::StoredNotificationOutcome::Shown);
    ASSERT_EQ(display->shown.size(), 1U);
    EXPECT_EQ(display->shown[0].body, "New levels are waiting for you!");

    Start(true);
    // One call in all, since the first start found nothing handed over and left the timers alone.
    // Entry 4 is stopped with the rest although it has been shown.
    ASSERT_EQ(timers->cancelled.size(), 1U);
    EXPECT_EQ(timers->cancelled[0], (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(Stored().handedToTimers);
    EXPECT_TRUE(Stored().pending.empty());

    // A timer that fires now (its stop failed, say) shows nothing and stops itself.
    const auto late = Engine::Notifications::ShowStoredNotification(2, dataFolder.Path(), services);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(*late, Engine::Notifications::StoredNotificationOutcome::Withdrawn);
    EXPECT_EQ(display->shown.size(), 1U);
    EXPECT_EQ(timers->cancelled.back(), (std::vector<std::int32_t>{2}));
    // Every call named this game's data folder.
    for (const auto& folder : timers->folders) {
        EXPECT_EQ(folder, std::filesystem::absolute(dataFolder.Path()).lexically_normal());
    }
}

TEST_F(PushNotificationsTests, MissingDesktopServicesAreReportedOnceAndThePlayGoesOn) {
    const struct {
        const char* what;
        bool withServices;
        std::size_t warnings;
    } cases[] = {
        {"services that fail at every call", true, 2},
        {"no services at all (a headless run)", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display->failing = true;
        timers->failing = true;
        UseDesktop(c.withServices);
        // The address tells the first case, a fresh launch, from the second, which relaunches on
        // the data folder the first one left.
        Start(&c != &cases[0]);
        log.Clear();
        Focus(false);
        // A day from 9:00 crosses midnight, so at least the daily entry falls due and the failing
        // display is really asked.
        Pass(TimeSpan::FromDays(1));
        Step(30);
        Focus(true);
        Focus(false);
        platform->InjectQuit();
        Step();
        EXPECT_EQ(log.CountOf(Engine::LogType::Warning), c.warnings);
        EXPECT_EQ(Stored().pending.size(), 5U) << "the schedule is kept all the same";
        EXPECT_FALSE(Stored().handedToTimers) << "no timer was made, so the next start has none to stop";
        if (c.withServices) {
            EXPECT_EQ(display->failedCalls, 1);
            // Five entries are pending at the quit but the timers are asked once: the first
            // refusal ends the handover.
            EXPECT_EQ(timers->failedCalls, 1);
        }
    }
}

TEST_F(PushNotificationsTests, NotificationsSharingAnIdStartNothing) {
    // One frame is too few for the game to start its own notifications, so the flag and the object
    // checked below can only come from this test's call.
    Launch();
    Step();
    VelnorPushNotifications::NotificationList twins = {
        std::make_shared<Services::NotificationsService::ReminderNotification>(2, 2.0F),
        std::make_shared<Services::NotificationsService::ReminderNotification>(2, 14.0F)};
    try {
        PushNotificationsInitializer::Initialize(twins);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Notification with same ID already exists!");
    }
    EXPECT_FALSE(PushNotificationsInitializer::IsInitialized);
    EXPECT_EQ(Engine::FindObjectOfType<VelnorPushNotifications::PushNotifications>(), nullptr);
}

TEST_F(PushNotificationsTests, ADamagedScheduleIsSetAsideAndTheTimersProcessSaysWhy) {
    // This is well-formed JSON whose id has the wrong type, so the reader must refuse it for its
    // content, not its syntax.
    ASSERT_TRUE(Engine::WriteFileAtomically(dataFolder.Path() / NotificationScheduleFile::FileName,
                                            std::string_view(R"({"pending": [{"id": "one"}]})"))
                    .has_value());
    const auto shown = Engine::Notifications::ShowStoredNotification(1, dataFolder.Path(), {display, timers});
    ASSERT_FALSE(shown.has_value());
    EXPECT_NE(shown.error().find("whole-number id"), std::string::npos) << shown.error();

    Start();
    EXPECT_TRUE(log.Contains("The notification schedule is unreadable"));
    Focus(false);
    // Stored can read the file again, so a good schedule has taken the place of the damaged one.
    EXPECT_EQ(Stored().pending.size(), 5U);
}

} // namespace
