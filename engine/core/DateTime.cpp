/*
 * Converts between one count of 100 ns ticks and calendar fields, does arithmetic on that count,
 * and reads and writes its text form. Fields enter through TicksFromFields, which checks them
 * before DaysFromDate makes a day number. They leave through DateFromDays, while the time getters
 * need only division and remainder. Constructors and AddTicks throw when the calendar is left;
 * Parse checks every field first and returns a message instead.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace Engine {

namespace {

// Cycle lengths with their leap days: 400 years have 97 (146'000 + 97), 100 years have 24 when the
// century year is a common one, and 4 years have 1.
constexpr std::int64_t DaysPer400Years = 146'097;
constexpr std::int64_t DaysPer100Years = 36'524;
constexpr std::int64_t DaysPer4Years = 1'461;
constexpr std::int64_t DaysPerYear = 365;

// Days before the first of each month, for common and leap years.
constexpr std::array<int, 13> DaysToMonthCommon = {0,   31,  59,  90,  120, 151, 181,
                                                   212, 243, 273, 304, 334, 365};
// The thirteenth entry of both tables is the length of the year. MonthLength subtracts from it for
// December, and the month search in DateFromDays stops there at the latest.
constexpr std::array<int, 13> DaysToMonthLeap = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month indexes the table unchecked, so callers must have confirmed 1..12 first. February 2024
// gives 60 - 31 = 29.
int MonthLength(int year, int month) {
    const auto& table = IsLeap(year) ? DaysToMonthLeap : DaysToMonthCommon;
    return table[month] - table[month - 1];
}

// Days from 0001-01-01 to the given (valid) date.
std::int64_t DaysFromDate(int year, int month, int day) {
    // Counts the complete years before the date, each fourth adding a day, less the centuries,
    // plus every fourth century. For 1970-01-01, y is 1969: 718'685 + 492 - 19 + 4 = 719'162 days.
    const std::int64_t y = year - 1;
    const auto& table = IsLeap(year) ? DaysToMonthLeap : DaysToMonthCommon;
    return y * DaysPerYear + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// All fields of one day number together, so ToString can take three of them from a single
// conversion.
struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear; // 1-based
};

// The inverse of DaysFromDate: day 0 is 0001-01-01. The day number must not be negative, which the
// range of _ticks guarantees for the getters.
CivilDate DateFromDays(std::int64_t days) {
    // Peel off whole 400-, 100-, 4- and 1-year cycles; the last year of a 100- or 4-cycle is the long one.
    const std::int64_t cycles400 = days / DaysPer400Years;
    days -= cycles400 * DaysPer400Years;
    std::int64_t cycles100 = days / DaysPer100Years;
    // The fourth century of a cycle is a day longer than the divisor. Day 146'096, which is
    // 0400-12-31, divides to 4 and would otherwise land in year 401.
    if (cycles100 == 4) {
        cycles100 = 3;
    }
    days -= cycles100 * DaysPer100Years;
    const std::int64_t cycles4 = days / DaysPer4Years;
    days -= cycles4 * DaysPer4Years;
    std::int64_t years = days / DaysPerYear;
    // The same correction for the leap year that closes a 4-year cycle: day 1'460 is 0004-12-31,
    // and 1'460 / 365 gives 4.
    if (years == 4) {
        years = 3;
    }
    days -= years * DaysPerYear;

    CivilDate date{};
    date.year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    date.dayOfYear = static_cast<int>(days) + 1;
    const auto& table = IsLeap(date.year) ? DaysToMonthLeap : DaysToMonthCommon;
    int month = 1;
    // Here days is zero-based within the year. In a leap year, 59 passes 31 but not 60, so the
    // month is 2 and the day 59 - 31 + 1 = 29.
    while (table[month] <= days) {
        ++month;
    }
    date.month = month;
    date.day = static_cast<int>(days) - table[month - 1] + 1;
    return date;
}

// Both bounds are inclusive, and the message names the field, its value and the permitted range.
void CheckRange(int value, int low, int high, const char* what) {
    if (value < low || value > high) {
        throw std::out_of_range(std::string("DateTime: ") + what + " " + std::to_string(value) +
                                " is out of range " + std::to_string(low) + "-" + std::to_string(high));
    }
}

// Year and month must be checked before the day, because MonthLength uses the month as an index. A
// second of 60 is refused, so leap seconds cannot be expressed.
std::int64_t TicksFromFields(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    CheckRange(year, 1, 9999, "year");
    CheckRange(month, 1, 12, "month");
    CheckRange(day, 1, MonthLength(year, month), "day");
    CheckRange(hour, 0, 23, "hour");
    CheckRange(minute, 0, 59, "minute");
    CheckRange(second, 0, 59, "second");
    CheckRange(millisecond, 0, 999, "millisecond");
    return DaysFromDate(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime AddScaled(const DateTime& start, double value, std::int64_t ticksPerUnit) {
    // Rounds once, on the product, with halves going away from zero. The check below must come
    // before the cast, since converting a double that int64 cannot hold is undefined. As a double,
    // MaxTicks becomes one tick more, so AddTicks still has to make the exact check.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Anything beyond the whole calendar is out of range however it is added (NaN fails too).
    if (!(std::abs(ticks) <= static_cast<double>(DateTime::MaxTicks))) {
        throw std::out_of_range("DateTime: the result would be outside 0001-01-01..9999-12-31");
    }
    return start.AddTicks(static_cast<std::int64_t>(ticks));
}

// ---- parsing ----

bool IsSpace(char c) {
    // Compares with fixed characters, so the result depends neither on the locale nor on whether
    // char is signed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The input as shown in a message: printable, and short even if the stored value is huge.
std::string Quote(std::string_view text) {
    constexpr std::size_t MaxShown = 48;
    std::string shown;
    for (const char c : text.substr(0, MaxShown)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // turn into '?', spoiling UTF-8 text.
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    if (text.size() > MaxShown) {
        shown += "...";
    }
    return "'" + shown + "'";
}

// A cursor that only moves forward over text it does not own; the viewed characters must outlive
// it. A failed Number has still consumed its digits, so Parse gives up at the first failure
// instead of trying another reading.
class DateTimeScanner {
public:
    explicit DateTimeScanner(std::string_view text) : _text(text) {}

    void SkipSpaces() {
        while (_pos < _text.size() && IsSpace(_text[_pos])) {
            ++_pos;
        }
    }
    [[nodiscard]] bool AtEnd() const { return _pos == _text.size(); }
    [[nodiscard]] std::string_view Rest() const { return _text.substr(_pos); }
    // The '\0' at the end matches no separator or digit, so callers can test the next character
    // without a bounds check.
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    // Must not be asked for '\0', which would match the end of the text and step past it.
    bool Accept(char c) {
        if (Peek() != c) {
            return false;
        }
        ++_pos;
        return true;
    }

    // A run of digits whose length lies in [minDigits, maxDigits]; a longer run is an error too,
    // so "005.03.2026" or a five-digit year is not read as something else.
    [[nodiscard]] bool Number(int minDigits, int maxDigits, int& value, int& digits) {
        const std::size_t start = _pos;
        value = 0;
        while (_pos < _text.size() && IsDigit(_text[_pos])) {
            // Nine digits always fit an int. Further digits are consumed and counted but not
            // added, so a long run fails on its length without overflowing.
            if (_pos - start < 9) {
                value = value * 10 + (_text[_pos] - '0');
            }
            ++_pos;
        }
        digits = static_cast<int>(_pos - start);
        return digits >= minDigits && digits <= maxDigits;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

} // namespace

DateTime::DateTime(std::int64_t ticks) : _ticks(ticks) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " are outside the calendar");
    }
}

DateTime::DateTime(int year, int month, int day) : _ticks(TicksFromFields(year, month, day, 0, 0, 0, 0)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : _ticks(TicksFromFields(year, month, day, hour, minute, second, millisecond)) {}

DateTime DateTime::Now() {
    return Clock::Current()->Now();
}

DateTime DateTime::UtcNow() {
    return Clock::Current()->UtcNow();
}

// Applies the rule to any year without a range check, unlike DaysInMonth.
bool DateTime::IsLeapYear(int year) {
    return IsLeap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    CheckRange(year, 1, 9999, "year");
    CheckRange(month, 1, 12, "month");
    return MonthLength(year, month);
}

// Year, Month, Day and DayOfYear each repeat the whole conversion from the day number.
int DateTime::Year() const {
    return DateFromDays(_ticks / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return DateFromDays(_ticks / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return DateFromDays(_ticks / TimeSpan::TicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return DateFromDays(_ticks / TimeSpan::TicksPerDay).dayOfYear;
}
// Hour and the three getters below divide away the smaller units, then take the remainder to drop
// the larger ones. At 07:04:09 on the first day, 424 whole minutes have passed, and 424 % 60 is 4.
int DateTime::Hour() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000);
}

// The added 1 fits the enum, where Sunday is 0: day 0 gives 1, Monday, and day 6 gives 0, Sunday.
// The type needs its namespace because the method of the same name hides it inside the class.
Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(_ticks % TimeSpan::TicksPerDay);
}

// The two tests on the argument alone must stay first: short-circuiting keeps the sums from being
// evaluated for a value that could overflow them.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both operands are within ±MaxTicks, far from the int64 limits, so the sum cannot wrap.
    if (ticks > MaxTicks || ticks < -MaxTicks || _ticks + ticks < 0 || _ticks + ticks > MaxTicks) {
        throw std::out_of_range("DateTime: the result would be outside 0001-01-01..9999-12-31");
    }
    return DateTime(_ticks + ticks);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddScaled(*this, milliseconds, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddScaled(*this, seconds, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddScaled(*this, minutes, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double hours) const {
    return AddScaled(*this, hours, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double days) const {
    return AddScaled(*this, days, TimeSpan::TicksPerDay);
}

// The lower bound is tested before negating, because the smallest int64 has no positive
// counterpart. Spans that are too large the other way are caught by AddTicks.
DateTime DateTime::operator-(TimeSpan span) const {
    if (span.Ticks() < -MaxTicks) {
        throw std::out_of_range("DateTime: the result would be outside 0001-01-01..9999-12-31");
    }
    return AddTicks(-span.Ticks());
}

// The year has at most four digits, so the text is 19 characters long and fits the buffer.
std::string DateTime::ToString() const {
    const CivilDate date = DateFromDays(_ticks / TimeSpan::TicksPerDay);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d", date.day,
                                     date.month, date.year, Hour(), Minute(), Second());
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Reads left to right and stops at the first fault. Each field is range-checked here, so the
// throwing checks in TicksFromFields and the constructor are not reached with bad values.
tl::expected<DateTime, std::string> DateTime::Parse(std::string_view text) {
    const auto fail = [&](const std::string& reason) -> tl::expected<DateTime, std::string> {
        return tl::unexpected(Quote(text) +
                              " is not a date and time of the form dd.MM.yyyy HH:mm:ss: " + reason);
    };
    const auto outOfRange = [&](const char* what, int value, int low, int high) {
        return fail(std::string(what) + " " + std::to_string(value) + " is out of range " +
                    std::to_string(low) + "-" + std::to_string(high));
    };

    DateTimeScanner scan(text);
    scan.SkipSpaces();
    if (scan.AtEnd()) {
        return fail("the text is empty");
    }

    int day = 0;
    int month = 0;
    int year = 0;
    int digits = 0;
    if (!scan.Number(1, 2, day, digits)) {
        return fail("expected the day as 1 or 2 digits");
    }
    if (!scan.Accept('.')) {
        return fail("expected '.' after the day");
    }
    if (!scan.Number(1, 2, month, digits)) {
        return fail("expected the month as 1 or 2 digits");
    }
    if (!scan.Accept('.')) {
        return fail("expected '.' after the month");
    }
    if (!scan.Number(4, 4, year, digits)) {
        return fail("expected the year as 4 digits");
    }
    // Four digits cannot exceed 9999, so only year 0000 is left to refuse. The order year, month,
    // day matters because the length of the month depends on the first two.
    if (year < 1) {
        return outOfRange("year", year, 1, 9999);
    }
    if (month < 1 || month > 12) {
        return outOfRange("month", month, 1, 12);
    }
    if (day < 1 || day > MonthLength(year, month)) {
        return outOfRange("day", day, 1, MonthLength(year, month));
    }

    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
    // Noted before the spaces are skipped, since the gap cannot be seen afterwards. Spaces with
    // nothing behind them leave the time at midnight.
    const bool spaceAfterDate = IsSpace(scan.Peek());
    scan.SkipSpaces();
    if (!scan.AtEnd()) {
        if (!spaceAfterDate || !IsDigit(scan.Peek())) {
            return fail("unexpected text after the date: " + Quote(scan.Rest()));
        }
        if (!scan.Number(1, 2, hour, digits)) {
            return fail("expected the hour as 1 or 2 digits");
        }
        if (!scan.Accept(':')) {
            return fail("expected ':' and the minute after the hour");
        }
        if (!scan.Number(1, 2, minute, digits)) {
            return fail("expected the minute as 1 or 2 digits");
        }
        // Seconds are optional, but a fraction is accepted only after them: "07:04.5" ends up as
        // unexpected text after the time.
        if (scan.Accept(':')) {
            if (!scan.Number(1, 2, second, digits)) {
                return fail("expected the second as 1 or 2 digits");
            }
            if (scan.Accept('.') || scan.Accept(',')) {
                int fraction = 0;
                if (!scan.Number(1, 7, fraction, digits)) {
                    return fail("expected 1 to 7 digits of the fraction of a second");
                }
                // Scales the fraction to seven digits, the size of a tick. The digit count keeps
                // leading zeros meaningful: "5" becomes 5'000'000 ticks, "05" becomes 500'000.
                fractionTicks = fraction;
                for (int i = digits; i < 7; ++i) {
                    fractionTicks *= 10;
                }
            }
        }
        // Ranges are checked once the whole time has been read, so a malformed minute is reported
        // before an hour of 24.
        if (hour > 23) {
            return outOfRange("hour", hour, 0, 23);
        }
        if (minute > 59) {
            return outOfRange("minute", minute, 0, 59);
        }
        if (second > 59) {
            return outOfRange("second", second, 0, 59);
        }
        scan.SkipSpaces();
        if (!scan.AtEnd()) {
            return fail("unexpected text after the time: " + Quote(scan.Rest()));
        }
    }

    // The fraction is added as ticks because it can be finer than a millisecond. It stays below
    // one second, so even 31.12.9999 23:59:59.9999999 reaches exactly MaxTicks and no further.
    return DateTime(TicksFromFields(year, month, day, hour, minute, second, 0) + fractionTicks);
}

// On failure the result keeps its previous value and the reason is dropped.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
    auto parsed = Parse(text);
    if (!parsed) {
        return false;
    }
    result = *parsed;
    return true;
}

std::ostream& operator<<(std::ostream& out, DateTime dateTime) {
    return out << dateTime.ToString();
}

} // namespace Engine
