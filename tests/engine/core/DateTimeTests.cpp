/*
 * Checks DateTime, a count of 100 ns ticks from 0001-01-01 to the last tick of 9999. The calendar
 * arithmetic is compared with a plain walk over every day, then come known dates, invalid fields,
 * additions and the limits of the range. The second half covers text: what ToString writes, what
 * Parse accepts and how it explains a refusal. A final round trip over many moments joins both
 * halves. Constructors and arithmetic throw when they leave the calendar, while Parse returns its
 * error as a value.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Written out here and not taken from DateTime, so that the walk below has an independent judge.
// 2024 and 2000 are leap years, 2025 and 1900 are not.
bool IsLeapByRule(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Walks the whole calendar a day at a time with the plain month-length rule and checks that the
// cycle arithmetic of DateTime agrees on every single day, in both directions.
TEST(DateTimeTests, EveryDayOfTheCalendarConvertsBothWays) {
    const int monthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Day 0 is 0001-01-01, so the number of a day times the ticks per day is its midnight.
    std::int64_t dayNumber = 0;
    int weekday = static_cast<int>(DayOfWeek::Monday); // 0001-01-01
    for (int year = 1; year <= 9999; ++year) {
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = month == 2 && IsLeapByRule(year) ? 29 : monthLengths[month - 1];
            // Three counters move together here: the day of the month, the running day number and
            // the weekday. The weekday relies on DayOfWeek having the values 0 to 6 in order, with
            // the step from 6 back to 0.
            for (int day = 1; day <= length; ++day, ++dayNumber, weekday = (weekday + 1) % 7) {
                ++dayOfYear;
                const DateTime fromFields(year, month, day);
                const DateTime fromTicks(dayNumber * TimeSpan::TicksPerDay);
                // One plain condition covers the seven comparisons of a day, as the loop runs
                // through 3,652,059 of them. FAIL leaves the test at the first mismatch; otherwise
                // one wrong rule could report thousands of days.
                if (fromFields.Ticks() != fromTicks.Ticks() || fromTicks.Year() != year ||
                    fromTicks.Month() != month || fromTicks.Day() != day ||
                    fromTicks.DayOfYear() != dayOfYear ||
                    static_cast<int>(fromTicks.DayOfWeek()) != weekday) {
                    FAIL() << "calendar mismatch at " << year << "-" << month << "-" << day << ": got "
                           << fromTicks.ToString() << " (day of year " << fromTicks.DayOfYear()
                           << ", weekday " << static_cast<int>(fromTicks.DayOfWeek()) << ") for ticks of "
                           << fromFields.ToString();
                }
            }
        }
        // The days counted in the walk also check IsLeapYear, which the walk itself does not use.
        ASSERT_EQ(dayOfYear, DateTime::IsLeapYear(year) ? 366 : 365) << year;
    }
    // The constructor stops at whole seconds here, so one second less one tick is added to reach
    // the very last tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + TimeSpan::TicksPerSecond - 1, DateTime::MaxTicks);
}

TEST(DateTimeTests, KnownDatesAndTimeFields) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 739,679 days after 0001-01-01, times 864,000,000,000 ticks per day. Divided by 7 the days
    // leave 3, and Monday plus 3 is the Thursday expected below.
    EXPECT_EQ(DateTime(2026, 3, 5).Ticks(), 639'082'656'000'000'000);
    EXPECT_EQ(DateTime(2026, 3, 5).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime::MaxValue().DayOfWeek(), DayOfWeek::Friday);
    // Centuries are leap years only when 400 divides them, so 1900 and 2000 must differ.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);

    // The 1234 ticks are 123.4 microseconds, less than a millisecond. No field may be changed by
    // them, but TimeOfDay must still contain them.
    const DateTime moment = DateTime(2026, 3, 5, 7, 4, 9, 250).AddTicks(1234);
    EXPECT_EQ(moment.Year(), 2026);
    EXPECT_EQ(moment.Month(), 3);
    EXPECT_EQ(moment.Day(), 5);
    EXPECT_EQ(moment.Hour(), 7);
    EXPECT_EQ(moment.Minute(), 4);
    EXPECT_EQ(moment.Second(), 9);
    EXPECT_EQ(moment.Millisecond(), 250);
    EXPECT_EQ(moment.Date(), DateTime(2026, 3, 5));
    EXPECT_EQ(moment.TimeOfDay(), TimeSpan(0, 7, 4, 9, 250) + TimeSpan(1234));
    EXPECT_EQ(DateTime::MaxValue().Date(), DateTime(9999, 12, 31));
}

TEST(DateTimeTests, InvalidFieldsAndTicksThrow) {
    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks a single field, so a check that is dropped for one field shows up in its own
    // row. Both ends are tried, such as month 0 and 13, and 24:00 is no way to write midnight.
    const Fields invalid[] = {
        {2026, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},  {2026, 1, 0, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
        {2026, 1, 1, -1, 0, 0, 0},
    };
    for (const Fields& f : invalid) {
        EXPECT_THROW(DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond),
                     std::out_of_range)
            << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
            << f.second;
    }
    // The explicit 64-bit type selects the constructor that takes ticks. The first values outside
    // the range on both sides must be refused.
    EXPECT_THROW(DateTime(std::int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTests, AddingMovesAcrossMonthYearAndLeapBoundaries) {
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 30, 0).AddHours(-1), DateTime(2025, 12, 31, 23, 30, 0));
    EXPECT_EQ(DateTime(2026, 1, 1).AddMinutes(1.5), DateTime(2026, 1, 1, 0, 1, 30));
    // A sixtieth of a second is 166,666.67 ticks. The result must be rounded to the nearest tick
    // and not cut off, or a clock moved frame by frame would run slow.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1.0 / 60.0).Ticks() - DateTime(2026, 1, 1).Ticks(), 166'667);
    EXPECT_EQ(DateTime(2026, 1, 1).AddMilliseconds(-1), DateTime(2025, 12, 31, 23, 59, 59, 999));
    // No 29 February lies between these dates, so 365 days are a full year.
    EXPECT_EQ(DateTime(2026, 3, 5) + TimeSpan::FromDays(365), DateTime(2027, 3, 5));
    EXPECT_EQ(DateTime(2026, 3, 5) - TimeSpan::FromHours(24), DateTime(2026, 3, 4));

    const TimeSpan between = DateTime(2026, 3, 5, 12, 0, 0) - DateTime(2026, 3, 4, 6, 30, 0);
    // From 06:30 to 06:30 the next day is one day, and five and a half hours more lead to 12:00.
    EXPECT_EQ(between, TimeSpan(1, 5, 30, 0));
    EXPECT_EQ((DateTime(2026, 3, 4) - DateTime(2026, 3, 5)).TotalDays(), -1.0);

    DateTime moving(2026, 12, 31, 23, 59, 59);
    moving += TimeSpan::FromSeconds(1);
    EXPECT_EQ(moving, DateTime(2027, 1, 1));
    EXPECT_LT(DateTime(2026, 3, 5), moving);
    EXPECT_GE(moving, DateTime(2027, 1, 1));
}

TEST(DateTimeTests, LeavingTheCalendarThrows) {
    EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // The calendar has 3,652,059 days, so four million leave it at the upper end.
    EXPECT_THROW((void)DateTime::MinValue().AddDays(4'000'000), std::out_of_range);
    // NaN compares false with both limits, so a check that only asks whether a value is too small
    // or too large would let it through.
    EXPECT_THROW((void)DateTime::MinValue().AddDays(std::numeric_limits<double>::quiet_NaN()),
                 std::out_of_range);
    EXPECT_THROW((void)(DateTime::MaxValue() + TimeSpan::MaxValue()), std::out_of_range);
    // Taking away a negative span moves forward, so this leaves the calendar at the upper end
    // although it starts at the lowest value.
    EXPECT_THROW((void)(DateTime::MinValue() - TimeSpan::MinValue()), std::out_of_range);
    EXPECT_THROW((void)(DateTime::MaxValue() - TimeSpan::MinValue()), std::out_of_range);
}

TEST(DateTimeTests, ToStringWritesDayMonthYearAndTwentyFourHourTime) {
    // Day, month and time fields are padded to two digits and the year to four, so the text has
    // the same length for every date.
    EXPECT_EQ(DateTime(2026, 3, 5, 7, 4, 9).ToString(), "05.03.2026 07:04:09");
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 0, 0).ToString(), "31.12.2026 23:00:00");
    EXPECT_EQ(DateTime::MinValue().ToString(), "01.01.0001 00:00:00");
    // Fractions are cut off, never rounded up into the next second.
    EXPECT_EQ(DateTime::MaxValue().ToString(), "31.12.9999 23:59:59");
}

TEST(DateTimeTests, ParseAcceptsTheWrittenFormAndItsCommonVariants) {
    const DateTime expected(2026, 3, 5, 7, 4, 9);
    // Leading zeros may be missing, and blanks, tabs and line ends around and between the parts
    // are skipped. Seconds may be left out, or the time as a whole; what is missing counts as
    // zero. A fraction follows a point or a comma and is read by decimal place: .5 is 500
    // milliseconds, and seven digits reach single ticks, so 1234567 is that many ticks.
    const struct {
        const char* text;
        DateTime value;
    } cases[] = {
        {"05.03.2026 07:04:09", expected},
        {"5.3.2026 7:4:9", expected},
        {"  05.03.2026   07:04:09\t\n", expected},
        {"05.03.2026\t07:04:09", expected},
        {"05.03.2026 07:04", DateTime(2026, 3, 5, 7, 4, 0)},
        {"05.03.2026", DateTime(2026, 3, 5)},
        {" 5.3.2026 ", DateTime(2026, 3, 5)},
        {"05.03.2026 07:04:09.5", expected.AddMilliseconds(500)},
        {"05.03.2026 07:04:09,1234567", expected.AddTicks(1'234'567)},
        {"29.02.2024 23:59:59", DateTime(2024, 2, 29, 23, 59, 59)},
        {"01.01.0001 00:00:00", DateTime::MinValue()},
        {"31.12.9999 23:59:59.9999999", DateTime::MaxValue()},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "': " << parsed.error();
        EXPECT_EQ(*parsed, c.value) << "'" << c.text << "'";
    }
}

TEST(DateTimeTests, ParseRejectsGarbageOutOfRangeFieldsAndTrailingText) {
    // The rows fall into numbers out of range, numbers with too many or too few digits, missing
    // parts, wrong separators and text left over at the end. A year needs exactly four digits, so
    // "26" is refused and not completed to 2026. An eighth digit in the fraction is an error too,
    // as a tick cannot hold it. A minus sign cannot start a time, so "-7:04" is reported as text
    // after the date.
    const struct {
        const char* text;
        const char* messagePart; // the message must say what is wrong
    } cases[] = {
        {"", "empty"},
        {"   ", "empty"},
        {"garbage", "day"},
        {"31.02.2026 10:00:00", "day 31"},
        {"29.02.2025", "day 29"},
        {"00.03.2026", "day 0"},
        {"05.13.2026", "month 13"},
        {"05.00.2026", "month 0"},
        {"05.03.0000", "year 0"},
        {"05.03.10000", "year"},
        {"05.03.26", "year"},
        {"005.03.2026", "day"},
        {"05/03/2026", "'.'"},
        {"05.03.2026 24:00:00", "hour 24"},
        {"05.03.2026 07:60:00", "minute 60"},
        {"05.03.2026 07:04:60", "second 60"},
        {"05.03.2026 07", "minute"},
        {"05.03.2026 07:", "minute"},
        {"05.03.2026 07:04:", "second"},
        {"05.03.2026 07:04:09.", "fraction"},
        {"05.03.2026 07:04:09.12345678", "fraction"},
        {"05.03.2026 007:04:09", "hour"},
        {"05.03.2026 07:04:09 x", "after the time"},
        {"05.03.2026 07:04:09 +01:00", "after the time"},
        {"05.03.2026 07:04:09 07:04:09", "after the time"},
        {"05.03.2026x", "after the date"},
        {"05.03.2026 x", "after the date"},
        {"05.03.2026T07:04:09", "after the date"},
        {"-5.03.2026", "day"},
        {"05.03.2026 -7:04", "after the date"},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        // The parsed value is read only when the check fails, which is the case where there is
        // one.
        ASSERT_FALSE(parsed.has_value()) << "'" << c.text << "' parsed as " << parsed->ToString();
        EXPECT_NE(parsed.error().find(c.messagePart), std::string::npos)
            << "'" << c.text << "' gave: " << parsed.error();
        // TryParse must report the failure and leave the variable of the caller as it was, so a
        // default set beforehand survives bad text.
        DateTime untouched(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(c.text, untouched));
        EXPECT_EQ(untouched, DateTime(2000, 1, 1));
    }
}

TEST(DateTimeTests, ParseMessageShowsTheInputShortAndPrintable) {
    const std::string huge = "01.01.2026 00:00:00" + std::string(10'000, 'x');
    const auto parsed = DateTime::Parse(huge);
    ASSERT_FALSE(parsed.has_value());
    // An input of over 10,000 characters must not be repeated in full, yet the message has to show
    // its beginning so that the text can be recognised.
    EXPECT_LT(parsed.error().size(), 400u);
    EXPECT_NE(parsed.error().find("'01.01.2026 00:00:00xx"), std::string::npos) << parsed.error();

    // The text is 11 characters long: ten for the date and one control character. That character
    // must cause an error but not reach the message as a raw byte, since messages may end up in a
    // log or on a terminal.
    const auto control = DateTime::Parse(std::string("01.01.2026\x01", 11));
    ASSERT_FALSE(control.has_value());
    EXPECT_EQ(control.error().find('\x01'), std::string::npos);
}

TEST(DateTimeTests, WrittenTextParsesBackToTheSameSecond) {
    // Moments spread over the whole calendar (splitmix64), each with a fraction that ToString drops.
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    // The state starts from a constant, so every run tests the same moments and a failure can be
    // repeated. The unsigned arithmetic wraps around by design.
    const auto next = [&state] {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    };
    for (int i = 0; i < 2000; ++i) {
        // The remainder with MaxTicks + 1 gives 0 to MaxTicks, both included, so the constructor
        // cannot throw here.
        const DateTime moment(
            static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(DateTime::MaxTicks + 1)));
        // The written text ends at whole seconds, so the ticks beyond the last full second are
        // taken off before comparing.
        const DateTime wholeSecond(moment.Ticks() - moment.Ticks() % TimeSpan::TicksPerSecond);
        const auto parsed = DateTime::Parse(moment.ToString());
        ASSERT_TRUE(parsed.has_value()) << moment.ToString() << ": " << parsed.error();
        ASSERT_EQ(*parsed, wholeSecond) << moment.ToString();
    }
}

} // namespace
} // namespace Engine
