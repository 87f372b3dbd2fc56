#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

// A source of wall-clock and elapsed time. Game code reads it through DateTime::Now() (local time, what
// stored texts and the player see), DateTime::UtcNow() (for an interval across a change of daylight saving
// or of time zone) and Clock::Monotonic() (for an interval within one run that no change of the clock may
// disturb); tests and the --now option swap in a ManualClock so that anything based on them is reproducible.
class IClock {
public:
    virtual ~IClock() = default;
    [[nodiscard]] virtual DateTime Now() const = 0;
    [[nodiscard]] virtual DateTime UtcNow() const = 0;
    // Time since an arbitrary start; it never goes back, whatever happens to the wall clock.
    [[nodiscard]] virtual TimeSpan Monotonic() const = 0;
};

// The operating system's clocks; local time follows the current time-zone rules.
class SystemClock final : public IClock {
public:
    [[nodiscard]] DateTime Now() const override;
    [[nodiscard]] DateTime UtcNow() const override;
    [[nodiscard]] TimeSpan Monotonic() const override;
};

// How far local time is ahead of UTC at that local time, by this machine's time-zone rules.
[[nodiscard]] TimeSpan LocalUtcOffset(DateTime local);

// A clock that moves only when told to. The headless game advances it by each frame's unscaled time. Its
// UTC is its local time less a fixed offset; its monotonic time is the sum of the forward moves.
// Reads may come from other threads (a callback stamping an event), hence the atomics.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime start, TimeSpan utcOffset = {})
        : _ticks(start.Ticks()), _utcOffset(utcOffset) {}

    [[nodiscard]] DateTime Now() const override { return DateTime(_ticks.load(std::memory_order_relaxed)); }
    [[nodiscard]] DateTime UtcNow() const override { return Now() - _utcOffset; }
    [[nodiscard]] TimeSpan Monotonic() const override {
        return TimeSpan(_elapsed.load(std::memory_order_relaxed));
    }
    // Time passing: moves the wall clock and, forward only, the monotonic one. Throws std::out_of_range,
    // leaving the clock as it was, if the result is outside the calendar.
    void Advance(TimeSpan delta);
    // The wall clock set to another time (by the player, say): the monotonic time stays.
    void Set(DateTime now) { _ticks.store(now.Ticks(), std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> _ticks;
    std::atomic<std::int64_t> _elapsed{0};
    TimeSpan _utcOffset;
};

// The process-wide current clock; a SystemClock until something else is set.
class Clock {
public:
    [[nodiscard]] static std::shared_ptr<IClock> Current();
    // Null puts a SystemClock back.
    static void SetCurrent(std::shared_ptr<IClock> clock);
    // The current clock's monotonic time: subtract two readings for the time between them.
    [[nodiscard]] static TimeSpan Monotonic() { return Current()->Monotonic(); }
};

} // namespace Engine
