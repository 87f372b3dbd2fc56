/*
 * Builds spans from whole fields or from fractional units, does checked arithmetic on them and
 * prints them. The field constructors sum exact integers in TicksFromParts, while the From
 * functions share FromScaled, which rounds a double to ticks. Each path that could leave the
 * 64-bit range tests for it and throws, so a constructed span holds the exact or rounded value and
 * not a wrapped one. Printing splits the unsigned magnitude and puts the sign in front.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// 2^63 is exact as a double, whereas the largest int64 is not and would round up to this same
// value; hence the half-open range test below.
constexpr double TwoPow63 = 9223372036854775808.0;

// Fields may mix signs: 1 hour and -30 minutes give 36,000,000,000 - 18,000,000,000 =
// 18,000,000,000 ticks. The running total is checked after each field, from days down, so it must
// fit at each step and not just at the end.
std::int64_t TicksFromParts(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::pair<int, std::int64_t> parts[] = {{days, TimeSpan::TicksPerDay},
                                                  {hours, TimeSpan::TicksPerHour},
                                                  {minutes, TimeSpan::TicksPerMinute},
                                                  {seconds, TimeSpan::TicksPerSecond},
                                                  {milliseconds, TimeSpan::TicksPerMillisecond}};
    std::int64_t total = 0;
    for (const auto& [count, unit] : parts) {
        std::int64_t ticks = 0;
        if (__builtin_mul_overflow(static_cast<std::int64_t>(count), unit, &ticks) ||
            __builtin_add_overflow(total, ticks, &total)) {
            throw std::overflow_error("TimeSpan: the span is too long");
        }
    }
    return total;
}

TimeSpan FromScaled(double value, std::int64_t ticksPerUnit) {
    // Halves round away from zero. A frame of 1/60 s is 166,666.67 ticks and becomes 166,667.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // NaN fails both comparisons; 2^63 itself is already out of range.
    if (!(ticks >= -TwoPow63 && ticks < TwoPow63)) {
        throw std::overflow_error("TimeSpan: the value is NaN or too large for a span");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : _ticks(TicksFromParts(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(TicksFromParts(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromScaled(milliseconds, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromScaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromScaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromScaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromScaled(days, TicksPerDay);
}

TimeSpan TimeSpan::Duration() const {
    // MinValue() is negative too, so it reaches the throw in the negation.
    return _ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // The lowest int64 is -2^63 and the highest 2^63 - 1, so this one value has no positive
    // counterpart.
    if (_ticks == std::numeric_limits<std::int64_t>::min()) {
        throw std::overflow_error("TimeSpan: the negation of the shortest span does not fit");
    }
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) {
        throw std::overflow_error("TimeSpan: the sum is too long for a span");
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
        throw std::overflow_error("TimeSpan: the difference is too long for a span");
    }
    return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue() prints too.
    const bool negative = _ticks < 0;
    // Unsigned subtraction wraps by definition, so -2^63 yields the magnitude 2^63, which a signed
    // negation could not hold.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const auto hours = static_cast<unsigned>(magnitude / TicksPerHour % 24);
    const auto minutes = static_cast<unsigned>(magnitude / TicksPerMinute % 60);
    const auto seconds = static_cast<unsigned>(magnitude / TicksPerSecond % 60);
    const auto fraction = static_cast<unsigned>(magnitude % TicksPerSecond);

    char buffer[64];
    int length = 0;
    // For 937,840,050,000 ticks the parts are 1 day, 02, 03 and 04 with 50,000 ticks left, which
    // prints as "1.02:03:04.0050000".
    if (days != 0) {
        length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                               static_cast<unsigned long long>(days), hours, minutes, seconds);
    } else {
        length = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", hours, minutes,
                               seconds);
    }
    std::string text(buffer, static_cast<std::size_t>(length));
    if (fraction != 0) {
        // A tick is 10^-7 s, so seven padded digits show the remainder exactly.
        std::snprintf(buffer, sizeof buffer, ".%07u", fraction);
        text += buffer;
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
    return out << span.ToString();
}

} // namespace Engine
