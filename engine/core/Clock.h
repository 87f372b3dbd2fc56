#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

// A source of the local wall-clock time. Game code reads it through DateTime::Now(); tests and the
// --now option swap in a ManualClock so that anything based on the wall clock is reproducible.
class IClock {
public:
    virtual ~IClock() = default;
    [[nodiscard]] virtual DateTime Now() const = 0;
};

// The operating system's clock, converted to local time with the current time-zone rules.
class SystemClock final : public IClock {
public:
    [[nodiscard]] DateTime Now() const override;
};

// A clock that moves only when told to. The headless game advances it by each frame's unscaled time.
// Reads may come from other threads (a callback stamping an event), hence the atomic.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime start) : _ticks(start.Ticks()) {}

    [[nodiscard]] DateTime Now() const override { return DateTime(_ticks.load(std::memory_order_relaxed)); }
    // Throws std::out_of_range, leaving the clock as it was, if the result is outside the calendar.
    void Advance(TimeSpan delta);
    void Set(DateTime now) { _ticks.store(now.Ticks(), std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> _ticks;
};

// The process-wide current clock; a SystemClock until something else is set.
class Clock {
public:
    [[nodiscard]] static std::shared_ptr<IClock> Current();
    // Null puts a SystemClock back.
    static void SetCurrent(std::shared_ptr<IClock> clock);
};

} // namespace Engine
