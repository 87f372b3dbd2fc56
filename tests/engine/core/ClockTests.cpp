/*
 * Checks the replaceable clock behind DateTime::Now, Today and UtcNow, both with a ManualClock
 * moved by hand and with the system's own clock. The current clock and the TZ variable belong to
 * the whole process, so the tests have to put both back. Tests of the system clock compare two
 * readings taken shortly after one another and therefore allow a few seconds of difference.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

class ClockTests : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so a manual clock cannot leak into the
    // next test. Setting null brings the system clock back.
    void TearDown() override { Clock::SetCurrent(nullptr); }
};

TEST_F(ClockTests, NowFollowsTheCurrentClock) {
    EXPECT_NE(dynamic_cast<SystemClock*>(Clock::Current().get()), nullptr);

    auto manual = std::make_shared<ManualClock>(DateTime(2026, 3, 5, 23, 59, 0));
    Clock::SetCurrent(manual);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 5, 23, 59, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 3, 5));

    // Sixty frames of 1/60 s, as the headless game advances it, make a second to within a few microseconds.
    for (int frame = 0; frame < 60; ++frame) {
        manual->Advance(TimeSpan::FromSeconds(1.0 / 60.0));
    }
    // A sixtieth of a second is not a whole number of 100 ns ticks. Rounded to 166,667 ticks,
    // sixty frames make 10,000,020, which is 2 microseconds too much and within the allowed 10.
    EXPECT_NEAR((DateTime::Now() - DateTime(2026, 3, 5, 23, 59, 1)).TotalSeconds(), 0.0, 1e-5);

    // From about 23:59:01 a minute leads past midnight, so Today must change its date as well.
    manual->Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 3, 6));

    manual->Set(DateTime(2020, 1, 1));
    EXPECT_EQ(DateTime::Now(), DateTime(2020, 1, 1));

    Clock::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(Clock::Current().get()), nullptr);
    EXPECT_GT(DateTime::Now().Year(), 2020);
}

TEST_F(ClockTests, ElapsedTimeIsMeasuredInUtcOrMonotonicTimeWhateverTheWallClockDoes) {
    // Local time two hours ahead of UTC; the player then sets the clock back a day.
    auto manual = std::make_shared<ManualClock>(DateTime(2026, 3, 29, 1, 30, 0), TimeSpan(2, 0, 0));
    Clock::SetCurrent(manual);
    const TimeSpan started = Clock::Monotonic();
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 28, 23, 30, 0));
    manual->Advance(TimeSpan::FromMinutes(10));
    // Set moves the wall clock and, with it, UTC, but must not count as time passed.
    manual->Set(DateTime::Now().AddDays(-1));
    manual->Advance(TimeSpan::FromMinutes(5));
    // 01:30 plus 10 minutes is 01:40, a day back is 01:40 on the 28th, plus 5 minutes is 01:45.
    // The monotonic clock has seen only 10 + 5 minutes.
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 28, 1, 45, 0));
    EXPECT_EQ(DateTime::Now() - DateTime::UtcNow(), TimeSpan(2, 0, 0));
    EXPECT_EQ(Clock::Monotonic() - started, TimeSpan::FromMinutes(15)) << "only time passing counts";

    // The system's clocks: UTC is local time less the zone's offset, and monotonic time never goes back.
    ::setenv("TZ", "XYZ-3", 1);
    ::tzset();
    const SystemClock system;
    // Now and UtcNow are read one after the other, so their distance is three hours only to within
    // the time between both calls.
    EXPECT_LT((system.Now() - system.UtcNow() - TimeSpan(3, 0, 0)).Duration(), TimeSpan::FromSeconds(5));
    EXPECT_EQ(LocalUtcOffset(DateTime(2026, 7, 1, 12, 0, 0)), TimeSpan(3, 0, 0));
    const TimeSpan first = system.Monotonic();
    EXPECT_GE(system.Monotonic(), first);
    ::unsetenv("TZ");
    ::tzset();
}

TEST_F(ClockTests, ManualClockStaysPutWhenAdvancedOutOfTheCalendar) {
    ManualClock clock(DateTime::MaxValue().AddSeconds(-1));
    // Two seconds from one second before the end would leave the calendar. The exception must come
    // before the clock is changed.
    EXPECT_THROW(clock.Advance(TimeSpan::FromSeconds(2)), std::out_of_range);
    EXPECT_EQ(clock.Now(), DateTime::MaxValue().AddSeconds(-1));
}

TEST_F(ClockTests, SystemClockGivesLocalTimeOfTheTimeZone) {
    // POSIX TZ offsets count west of UTC: "XYZ-3" is three hours ahead.
    const struct {
        const char* zone;
        TimeSpan offset;
    } zones[] = {
        {"UTC0", TimeSpan()},
        {"XYZ-3", TimeSpan(3, 0, 0)},
        {"ABC+5:30", -TimeSpan(5, 30, 0)},
    };
    for (const auto& z : zones) {
        ::setenv("TZ", z.zone, 1);
        ::tzset();
        const auto utcSinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        // The system time is turned into 100 ns ticks, the unit of DateTime, and added to the tick
        // count of 1970. This gives UTC without using the clock under test.
        const DateTime utc =
            DateTime(DateTime::UnixEpochTicks)
                .AddTicks(std::chrono::duration_cast<
                              std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(utcSinceEpoch)
                              .count());
        // For "ABC+5:30" the offset is negative, so local time is expected five and a half hours
        // behind UTC.
        const TimeSpan difference = SystemClock().Now() - (utc + z.offset);
        EXPECT_LT(difference.Duration(), TimeSpan::FromSeconds(5)) << z.zone << ": off by " << difference;
    }
    ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace Engine
