/*
 * Checks when the game's reminder notifications fall due, what they say and whether they repeat.
 * The time zone is fixed and the engine's clock is replaced by a manual one set to the moment the
 * player leaves; the due times are then computed from that clock. The first notification is also
 * passed on to the systemd timer code, to check its conversion from local time to UTC. Zone and
 * clock are global to the process, so they are put back after each test.
 */
#include "engine/core/Clock.h"
#include "engine/services/notifications/SystemdUserTimers.h"
#include "game/Services/NotificationsService/NotificationsService.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <set>

namespace {

using Engine::DateTime;
using Services::NotificationsService::NotificationsService;

// Local times in a zone with daylight saving, whatever zone the machine is in.
class NotificationTimesTests : public TestSupport::HeadlessAppTest {
protected:
    // Changing TZ is not enough by itself: tzset makes the C library read it again. TearDown does
    // the same after removing the variable.
    NotificationTimesTests() {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    void TearDown() override {
        // Takes the manual clock away before the base class shuts down, so that later tests do not
        // see a frozen time.
        Engine::Clock::SetCurrent(nullptr);
        ::unsetenv("TZ");
        ::tzset();
        HeadlessAppTest::TearDown();
    }
    // Sets the moment that the next GetNextPushTime calls start from. It can be called repeatedly
    // within a test.
    static void LeaveAt(DateTime now) {
        Engine::Clock::SetCurrent(std::make_shared<Engine::ManualClock>(now));
    }
};

TEST_F(NotificationTimesTests, EachNotificationFallsOnItsDayAtItsHourAcrossMonthsYearsAndDaylightSaving) {
    const struct {
        const char* what;
        DateTime leftAt;
        // Ids 1 to 3 are due 1, 2 and 3 days after leaving at 10:00, id 4 after 14 days at 10:00,
        // and id 5 at the next midnight. Leaving on 31 January gives 1, 2, 3 and 14 February, and
        // 1 February at 00:00.
        DateTime expected[5]; // ids 1..5
        // The due time of id 1 in UTC. 10:00 in Berlin is 08:00 UTC in summer time and 09:00 in
        // winter. On 29 March 2026 the clocks have already gone forward by 10:00, so 08:00
        // applies, although the player left in winter time.
        const char* dailyInUtc;
    } cases[] = {
        {"leaving at 09:00 is not today's 10:00",
         DateTime(2026, 6, 15, 9, 0, 0),
         {DateTime(2026, 6, 16, 10, 0, 0), DateTime(2026, 6, 17, 10, 0, 0), DateTime(2026, 6, 18, 10, 0, 0),
          DateTime(2026, 6, 29, 10, 0, 0), DateTime(2026, 6, 16, 0, 0, 0)},
         "2026-06-16 08:00:00 UTC"},
        {"a month end",
         DateTime(2026, 1, 31, 23, 30, 0),
         {DateTime(2026, 2, 1, 10, 0, 0), DateTime(2026, 2, 2, 10, 0, 0), DateTime(2026, 2, 3, 10, 0, 0),
          DateTime(2026, 2, 14, 10, 0, 0), DateTime(2026, 2, 1, 0, 0, 0)},
         "2026-02-01 09:00:00 UTC"},
        {"a leap day",
         DateTime(2028, 2, 28, 12, 0, 0),
         {DateTime(2028, 2, 29, 10, 0, 0), DateTime(2028, 3, 1, 10, 0, 0), DateTime(2028, 3, 2, 10, 0, 0),
          DateTime(2028, 3, 13, 10, 0, 0), DateTime(2028, 2, 29, 0, 0, 0)},
         "2028-02-29 09:00:00 UTC"},
        {"a year end",
         DateTime(2026, 12, 31, 20, 0, 0),
         {DateTime(2027, 1, 1, 10, 0, 0), DateTime(2027, 1, 2, 10, 0, 0), DateTime(2027, 1, 3, 10, 0, 0),
          DateTime(2027, 1, 14, 10, 0, 0), DateTime(2027, 1, 1, 0, 0, 0)},
         "2027-01-01 09:00:00 UTC"},
        {"the night the clocks go forward",
         DateTime(2026, 3, 28, 15, 0, 0),
         {DateTime(2026, 3, 29, 10, 0, 0), DateTime(2026, 3, 30, 10, 0, 0), DateTime(2026, 3, 31, 10, 0, 0),
          DateTime(2026, 4, 11, 10, 0, 0), DateTime(2026, 3, 29, 0, 0, 0)},
         "2026-03-29 08:00:00 UTC"},
        {"the night the clocks go back",
         DateTime(2026, 10, 24, 15, 0, 0),
         {DateTime(2026, 10, 25, 10, 0, 0), DateTime(2026, 10, 26, 10, 0, 0),
          DateTime(2026, 10, 27, 10, 0, 0), DateTime(2026, 11, 7, 10, 0, 0), DateTime(2026, 10, 25, 0, 0, 0)},
         "2026-10-25 09:00:00 UTC"},
    };
    // Fetched once, before any clock is set, so the due times must be worked out at each call and
    // not when the objects are made.
    const auto notifications = NotificationsService::AllNotifications();
    // Fatal on purpose, since the loop below reads five expected entries by index.
    ASSERT_EQ(notifications.size(), 5U);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveAt(c.leftAt);
        for (std::size_t i = 0; i < notifications.size(); ++i) {
            EXPECT_EQ(notifications[i]->ID(), static_cast<int>(i) + 1);
            EXPECT_EQ(notifications[i]->GetNextPushTime(), c.expected[i]) << "id " << i + 1;
        }
        // The hand-over to the user timers gives the moment in UTC, after the zone's change of offset.
        Engine::Notifications::ScheduledNotification daily;
        daily.id = 1;
        daily.fireTime = notifications[0]->GetNextPushTime();
        const auto arguments = Engine::Notifications::SystemdUserTimers("/opt/korvane")
                                   .ScheduleArguments(daily, "/home/player/.local/share/Korvane");
        // Searches for the complete argument, because its position among the others does not
        // matter here.
        EXPECT_NE(std::find(arguments.begin(), arguments.end(), std::string("--on-calendar=") + c.dailyInUtc),
                  arguments.end());
    }
}

TEST_F(NotificationTimesTests, TextsTitlesAndRepeatsAreThoseOfEachNotification) {
    LeaveAt(DateTime(2026, 6, 15, 9, 0, 0));
    const auto notifications = NotificationsService::AllNotifications();
    for (const auto& notification : notifications) {
        EXPECT_EQ(notification->Title(), "Korvane");
        EXPECT_TRUE(notification->MustBeSent());
    }
    EXPECT_EQ(notifications[1]->Body(), "We miss you! Come back and play.");
    EXPECT_EQ(notifications[2]->Body(), "We miss you! Come back and play.");
    EXPECT_EQ(notifications[3]->Body(), "New levels are waiting for you!");
    EXPECT_EQ(notifications[4]->Body(), "Your daily reward is ready!");
    // Indexes, not ids: 0 and 4 are the notifications with ids 1 and 5, which repeat every 24
    // hours.
    for (const std::size_t repeating : {0U, 4U}) {
        EXPECT_TRUE(notifications[repeating]->Repeats());
        EXPECT_EQ(notifications[repeating]->RepeatIntervalAndroidOnly(), Engine::TimeSpan(24, 0, 0));
    }
    for (const std::size_t once : {1U, 2U, 3U}) {
        EXPECT_FALSE(notifications[once]->Repeats());
    }
    // The daily text is drawn again at every read: all three turn up.
    std::set<std::string> dailyTexts;
    // If the three texts are equally likely, the chance that one is missing after 100 reads is
    // about 3 * (2/3)^100, which is below 1e-17. The comparison of whole sets also fails on any
    // additional text.
    for (int read = 0; read < 100; ++read) {
        dailyTexts.insert(notifications[0]->Body());
    }
    EXPECT_EQ(dailyTexts,
              (std::set<std::string>{"Time for a new puzzle!", "Your items are waiting to be matched!",
                                     "Take a break, solve a level!"}));
}

} // namespace
