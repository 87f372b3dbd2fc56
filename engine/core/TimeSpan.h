#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>

namespace Engine {

// A signed length of time in 100 ns ticks. Component accessors (Days() ... Milliseconds()) truncate
// toward zero, so every component of a negative span is negative or zero. Arithmetic that leaves the
// tick range throws std::overflow_error rather than wrapping.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Fields may be out of their usual range or negative ("90 minutes"); the sum must fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    [[nodiscard]] static constexpr TimeSpan Zero() { return TimeSpan(0); }
    [[nodiscard]] static constexpr TimeSpan MinValue() {
        return TimeSpan(std::numeric_limits<std::int64_t>::min());
    }
    [[nodiscard]] static constexpr TimeSpan MaxValue() {
        return TimeSpan(std::numeric_limits<std::int64_t>::max());
    }

    [[nodiscard]] static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Fractions are rounded to the nearest tick, so a frame time of 1/60 s keeps its precision.
    // NaN or a value outside the range throws std::overflow_error.
    [[nodiscard]] static TimeSpan FromMilliseconds(double milliseconds);
    [[nodiscard]] static TimeSpan FromSeconds(double seconds);
    [[nodiscard]] static TimeSpan FromMinutes(double minutes);
    [[nodiscard]] static TimeSpan FromHours(double hours);
    [[nodiscard]] static TimeSpan FromDays(double days);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return _ticks; }
    [[nodiscard]] constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    [[nodiscard]] constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    [[nodiscard]] constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    [[nodiscard]] constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    [[nodiscard]] constexpr int Milliseconds() const {
        return static_cast<int>(_ticks / TicksPerMillisecond % 1000);
    }

    [[nodiscard]] double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    [[nodiscard]] double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    [[nodiscard]] double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    [[nodiscard]] double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    [[nodiscard]] double TotalMilliseconds() const {
        return static_cast<double>(_ticks) / TicksPerMillisecond;
    }

    // The absolute length; throws std::overflow_error for MinValue().
    [[nodiscard]] TimeSpan Duration() const;

    [[nodiscard]] TimeSpan operator-() const;
    [[nodiscard]] TimeSpan operator+(TimeSpan other) const;
    [[nodiscard]] TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.0050000" or "-00:00:30".
    [[nodiscard]] std::string ToString() const;

private:
    std::int64_t _ticks = 0;
};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

} // namespace Engine
