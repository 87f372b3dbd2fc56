/*
 * Checks the countdown timer and the stored reward moment separately, without a level. The timer
 * advances with the application's frames and reports through callbacks, while the reward's
 * remaining time is worked out from the wall clock and a text in the preferences. The two clocks
 * are independent: stepping frames drives the first, setting the manual clock drives the second.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/ExtraCellService/ExtraCellPrefs.h"
#include "game/Services/TimerService/Timer.h"
#include "tests/support/HeadlessApp.h"

#include <memory>

namespace {

using Services::ExtraCellService::ExtraCellPrefs;
using Services::TimerService::Timer;

class Countdown : public TestSupport::HeadlessAppTest {
protected:
    // The clock member is initialised before this body runs, so it is ready to be installed.
    Countdown() { Engine::Clock::SetCurrent(clock); }
    ~Countdown() override { Engine::Clock::SetCurrent(nullptr); }

    // Local time as this machine's time zone has it, as a clock set with --now.
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>(
        Engine::DateTime(2026, 12, 18, 1, 33, 34),
        Engine::LocalUtcOffset(Engine::DateTime(2026, 12, 18, 1, 33, 34)));
};

TEST_F(Countdown, ATimerShowsMinutesAndSecondsAndCallsItsFinishOnce) {
    std::vector<std::string> shown;
    int finished = 0;
    Timer timer(
        65.5F, nullptr, [&finished] { ++finished; },
        [&shown](const std::string& text) { shown.push_back(text); });
    // Placeholder 1 takes the minutes and 2 the seconds, each padded to two digits, so 65.5
    // seconds read 01:05 with the fraction dropped.
    timer.SetTimerFormat("{1:00}:{2:00}");
    Step(3);
    EXPECT_TRUE(shown.empty()) << "it waits to be started";
    timer.StartTimer();
    Step();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "01:05");
    // 66 seconds' worth of frames at 60 a second, a little beyond the 65.5 of the timer, so a
    // repeated finish call would show up in the count.
    Step(60 * 66);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(shown.back(), "00:00");
    EXPECT_EQ(timer.TimeRemaining(), 65.5F) << "ready to run again";
}

// A timer may be released and dropped by a callback of the same frame's per-frame calls.
TEST_F(Countdown, ATimerDroppedDuringTheFrameIsNotCalledAgain) {
    // Declared before the first timer because that timer's callback refers to it and must not
    // outlive it.
    std::unique_ptr<Timer> second;
    int ticks = 0;
    // Started first, this timer destroys the other from its own tick. The zero count below shows
    // that the second was dropped before its turn in that same frame.
    Timer first(10.0F, nullptr, nullptr, [&second](const std::string&) { second.reset(); });
    second = std::make_unique<Timer>(10.0F, nullptr, nullptr, [&ticks](const std::string&) { ++ticks; });
    first.StartTimer();
    second->StartTimer();
    Step(5);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Countdown, TheTenMinutesRunFromTheStoredMomentAndASetBackClockEndsThem) {
    ExtraCellPrefs prefs;
    EXPECT_FALSE(prefs.GetRewardTimer().found);
    prefs.SetTimer();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ExtraCellPrefs::RewardTimeKey), "18.12.2026 01:33:34");
    const struct {
        int minutesLater;
        bool open;
    } cases[] = {{0, true}, {9, true}, {11, false}, {-60 * 24 * 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesLater);
        clock->Set(Engine::DateTime(2026, 12, 18, 1, 33, 34).AddMinutes(c.minutesLater));
        const auto timer = prefs.GetRewardTimer();
        EXPECT_TRUE(timer.found);
        // The found flag says only that a readable moment is stored; whether the reward still runs
        // is told by the sign of the seconds. Nine minutes leave 60 of the 600 seconds, eleven
        // leave none.
        EXPECT_EQ(timer.seconds > 0.0, c.open) << timer.seconds;
        // Matters for the clock set back three days, where a plain subtraction would give far more
        // than ten minutes.
        EXPECT_LE(timer.seconds, 600.0);
    }
    Engine::PlayerPrefs::SetString(ExtraCellPrefs::RewardTimeKey, "tomorrow");
    EXPECT_FALSE(prefs.GetRewardTimer().found) << "a moment that does not read is forgotten";
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ExtraCellPrefs::RewardTimeKey));
}

} // namespace
