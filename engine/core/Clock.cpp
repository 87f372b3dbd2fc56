/*
 * Reads the system's wall and steady clocks into DateTime and TimeSpan, and keeps the clock that
 * the process currently uses. Clock::Current copies a shared pointer under a mutex, so a caller's
 * clock stays alive even if SetCurrent replaces it meanwhile. ManualClock moves its time with
 * atomics instead of that lock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct CurrentClock {
    std::mutex mutex;
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
};

CurrentClock& Shared() {
    static CurrentClock current;
    return current;
}

} // namespace

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t utcTicks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
    // The offset of this moment's local time from UTC, daylight saving included.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff counts seconds east of UTC, so a zone two hours ahead adds 7200 seconds' worth of
    // ticks.
    return DateTime(DateTime::UnixEpochTicks + utcTicks + local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

DateTime SystemClock::UtcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(DateTime::UnixEpochTicks + std::chrono::duration_cast<Ticks>(since).count());
}

TimeSpan SystemClock::Monotonic() const {
    // Fixed by the first call and shared by every SystemClock, so readings stay comparable when
    // one instance replaces another.
    static const auto start = std::chrono::steady_clock::now();
    return TimeSpan(std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - start).count());
}

TimeSpan LocalUtcOffset(DateTime local) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    fields.tm_isdst = -1; // let the rules decide whether daylight saving applies then
    // Called for what it writes back, the tm_gmtoff in force at that local time; on failure the
    // offset is zero.
    if (std::mktime(&fields) == static_cast<std::time_t>(-1)) {
        return {};
    }
    return TimeSpan(fields.tm_gmtoff * TimeSpan::TicksPerSecond);
}

void ManualClock::Advance(TimeSpan delta) {
    std::int64_t current = _ticks.load(std::memory_order_relaxed);
    // The sum is worked out before the exchange, so an Add that throws changes neither counter.
    // When another thread has moved the ticks, current is reloaded and the sum made afresh, so
    // neither move is lost.
    while (!_ticks.compare_exchange_weak(current, DateTime(current).Add(delta).Ticks(),
                                         std::memory_order_relaxed)) {
    }
    if (delta > TimeSpan()) {
        _elapsed.fetch_add(delta.Ticks(), std::memory_order_relaxed);
    }
}

std::shared_ptr<IClock> Clock::Current() {
    CurrentClock& current = Shared();
    const std::lock_guard lock(current.mutex);
    return current.clock;
}

void Clock::SetCurrent(std::shared_ptr<IClock> clock) {
    // Keeps the stored pointer non-null, which Clock::Monotonic relies on when it calls through
    // Current() unchecked.
    if (!clock) {
        clock = std::make_shared<SystemClock>();
    }
    CurrentClock& current = Shared();
    const std::lock_guard lock(current.mutex);
    current.clock = std::move(clock);
}

} // namespace Engine
