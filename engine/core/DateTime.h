#pragma once

#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point on the wall clock: 100 ns ticks since 0001-01-01 00:00:00 of the proleptic Gregorian
// calendar, up to 9999-12-31 23:59:59.9999999. A value carries no time zone: Now() gives local time,
// UtcNow() the same moment in UTC, and the caller knows which it holds. Constructing or moving outside that
// range throws std::out_of_range; text from outside (stored values) goes through Parse, which reports instead
// of throwing.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00, the epoch of the system clock.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(); }
    [[nodiscard]] static DateTime MaxValue() { return DateTime(MaxTicks); }

    // The current local time of the process-wide clock (Clock::Current()).
    [[nodiscard]] static DateTime Now();
    // The same moment in UTC: for measuring time across a change of daylight saving or time zone.
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static DateTime Today() { return Now().Date(); }

    [[nodiscard]] static bool IsLeapYear(int year);
    // Throws std::out_of_range for a year outside 1..9999 or a month outside 1..12.
    [[nodiscard]] static int DaysInMonth(int year, int month);

    [[nodiscard]] std::int64_t Ticks() const { return _ticks; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int DayOfYear() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;
    [[nodiscard]] Engine::DayOfWeek DayOfWeek() const;
    // Midnight of the same day.
    [[nodiscard]] DateTime Date() const;
    [[nodiscard]] TimeSpan TimeOfDay() const;

    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    // Fractions are rounded to the nearest tick.
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddDays(double days) const;
    [[nodiscard]] DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

    [[nodiscard]] DateTime operator+(TimeSpan span) const { return Add(span); }
    [[nodiscard]] DateTime operator-(TimeSpan span) const;
    [[nodiscard]] TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr auto operator<=>(const DateTime&) const = default;

    // "dd.MM.yyyy HH:mm:ss", e.g. "05.03.2026 07:04:09". Fractions of a second are cut off.
    [[nodiscard]] std::string ToString() const;

    // Reads the form ToString writes, also with one-digit day, month and hour/minute/second,
    // without seconds ("5.3.2026 7:04"), without a time (midnight), with a fraction of a second
    // ("07:04:09.5" or "07:04:09,5") and with whitespace around. Anything else, a field out of its
    // range and trailing text are errors with a message that says what is wrong.
    [[nodiscard]] static tl::expected<DateTime, std::string> Parse(std::string_view text);
    // The same, for callers that only need to know whether the text was valid.
    [[nodiscard]] static bool TryParse(std::string_view text, DateTime& result);

private:
    std::int64_t _ticks = 0;
};

std::ostream& operator<<(std::ostream& out, DateTime dateTime);

} // namespace Engine
