// Dates: the calendar, the range, taking a Date apart and building one, and the text forms.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/dates.h"
#include "tests/host/printers.h"

namespace {

using host::CivilDate;
using host::Date;
using host::Seconds;
using std::chrono::hours;
using std::chrono::milliseconds;

// Checks the date functions with tables of inputs and expected results, from day numbers and the
// valid range through splitting, building and adding to the text forms. A Date is a Double
// counting days from 30 December 1899; its whole part is the day and the size of its fraction the
// time of day, so -1.25 is 06:00 on day -1. That makes the numbers run backwards within a day
// before day 0, and many rows sit on that boundary or on the rounding to whole seconds. The helper
// at writes expected values in the same form.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Kept apart from NaN because they slip past different checks: NaN makes every ordering comparison
// false, while an infinity satisfies a limit tested on one side only.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The Date of a time of day on a day, as the automation world writes it.
double at(double day, int h, int m = 0, double s = 0)
{
    double fraction = (h * 3600 + m * 60 + s) / 86400;
    // Before day 0 the time is subtracted, so that it moves away from zero: at(-1, 10) is -1 -
    // 0.41667 = -1.41667. Adding it would give -0.58333, whose whole part is day 0.
    return day < 0 ? day - fraction : day + fraction;
}

TEST(Calendar, DayNumbersCountFromTheLastDaysOf1899)
{
    // 1900 is no leap year: 1 January is day 2, and 31 + 28 days later 1 March is day 61. The rows
    // are checked in both directions, from date to number and back.
    struct Case {
        CivilDate date;
        std::int64_t days;
    } cases[] = {
        {{1899, 12, 30}, 0}, {{1899, 12, 31}, 1}, {{1900, 1, 1}, 2}, {{1900, 3, 1}, 61},
        {{2000, 2, 29}, 36585}, {{2026, 12, 18}, 46374}, {{1899, 12, 29}, -1}, {{100, 1, 1}, -657434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(host::dayNumber(c.date), c.days);
        EXPECT_EQ(host::civilDate(c.days), c.date);
    }
    EXPECT_FALSE(host::exists({2026, 4, 31}));
    EXPECT_FALSE(host::exists({2025, 2, 29}));
    EXPECT_TRUE(host::exists({2024, 2, 29}));
    EXPECT_FALSE(host::exists({2024, 13, 1}));
    EXPECT_FALSE(host::exists({2024, 0, 1}));
    // Ties the two constants together, so that the last year and the last day cannot drift apart.
    EXPECT_EQ(host::dayNumber({host::kLastYear, 12, 31}), host::kLastDay);
}

TEST(DateRange, EveryMomentOfTheYears100To9999ToTheNearestSecond)
{
    struct Row {
        double days;
        bool inRange;
        const char* what;
    };
    // The limits apply after rounding to the nearest second: 23:59:59.4 on the last day stays
    // inside, while 23:59:59.6 becomes midnight of the year 10000 and falls out. At the lower end
    // the first day reaches down to just above -657435, since its times are subtracted.
    const Row rows[] = {
        {-657434.0, true, "1 January 100, midnight"},
        {at(-657434, 12), true, "1 January 100, noon"},
        {at(-657434, 23, 59, 59.4), true, "1 January 100, the last second"},
        {at(-657434, 23, 59, 59.6), true, "rounds to midnight ending the first day: 2 January 100"},
        {-657435.0, false, "31 December 99"},
        {at(-657435, 12), false, "31 December 99, noon"},
        {at(2958465, 23, 59, 59.4), true, "31 December 9999, the last second"},
        {at(2958465, 23, 59, 59.6), false, "rounds to 1 January 10000"},
        {2958466.0, false, "1 January 10000"},
        {0, true, "day 0"},
        {-0.5, true, "day 0 at noon, written with a minus"},
        {kNaN, false, "not a number"},
        {kInfinity, false, "infinity"},
        {-kInfinity, false, "minus infinity"},
        {1e300, false, "far out"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(host::isInDateRange(Date{row.days}), row.inRange);
        // splitDate must agree with the range check: it gives a value exactly for the rows that
        // are in range.
        EXPECT_EQ(host::splitDate(Date{row.days}).has_value(), row.inRange);
    }
}

// The whole part counts days, the fraction's absolute value is the time of day, and a time
// that rounds up to midnight is the start of the next calendar day on either side of day 0.
TEST(DateParts, SplitReadsTheFractionAsTheTimeOfDayOnBothSidesOfDayZero)
{
    struct Row {
        double days;
        std::int64_t day;
        milliseconds time;
    };
    // In the row at(-1, 23, 59, 59.7) the time rounds to 24 hours, which carries to day 0 and not
    // to -2, although the number itself lies close to -2. 45366.99999999 is less than a
    // millisecond short of midnight and carries the same way.
    const Row rows[] = {
        {0.75, 0, hours{18}},
        {-1.25, -1, hours{6}},                            // 29 December 1899, 06:00
        {-0.5, 0, hours{12}},                             // the same moment as 0.5
        {at(-1, 23, 59, 59.7), 0, milliseconds{0}},       // 29 December 23:59:59.7 -> 30 December
        {at(0, 23, 59, 59.7), 1, milliseconds{0}},
        {at(-2, 23, 59, 59.7), -1, milliseconds{0}},      // 28 December -> 29 December
        {at(45366, 12, 0, 0.4), 45366, hours{12}},        // to the nearest second
        {45366.99999999, 45367, milliseconds{0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        auto parts = host::splitDate(Date{row.days});
        ASSERT_TRUE(parts);
        EXPECT_EQ(*parts, (host::DateParts{row.day, row.time}));
    }
    // The second argument is the step to round to. With one millisecond the 0.4 seconds survive;
    // with the default of a second they would be dropped.
    auto fine = host::splitDate(Date{at(-1, 12, 0, 0.4)}, milliseconds{1});
    ASSERT_TRUE(fine);
    EXPECT_EQ(*fine, (host::DateParts{-1, hours{12} + milliseconds{400}}));
}

// A time source's Single never runs ahead of the clock: the nearest Single below 86399.999 is
// 86399.9921875, where the nearest either way would be 86400, the next midnight.
TEST(DateParts, SecondsAsASingleAreRoundedDown)
{
    // Singles of this size lie 1/128 apart, so the last one before 86400 is 86399.9921875. Between
    // 32768 and 65536 the gap is 1/256, which gives the next line its value.
    EXPECT_EQ(host::secondsAsSingle(86399.999), 86399.9921875f);
    EXPECT_EQ(host::secondsAsSingle(36059.999), 36059.99609375f);
    for (double exact : {0.0, 0.5, 52215.5, 86399.0})
        EXPECT_EQ(host::secondsAsSingle(exact), static_cast<float>(exact)) << exact;
    // The step of 0.999 walks the whole day over mostly fractional values.
    for (double seconds = 0; seconds < 86400; seconds += 0.999) {
        const float single = host::secondsAsSingle(seconds);
        ASSERT_LE(static_cast<double>(single), seconds);
        // Together with the check above, this makes the result the largest Single not beyond the
        // input. ASSERT stops at the first miss; the loop runs over 86000 times.
        ASSERT_GT(static_cast<double>(std::nextafter(single, 1e6f)), seconds);
    }
}

TEST(DateParts, MakeDateAndTimeOfDayAreTheInverseOfEachOther)
{
    struct Row {
        std::int64_t day;
        double seconds;
        double days;
    };
    // makeDate takes the day and the seconds since its midnight: day -1 with 6 hours is -1 - 0.25
    // = -1.25.
    const Row rows[] = {
        {0, 18 * 3600, 0.75},
        {-1, 6 * 3600, -1.25},
        {-1, 10 * 3600, at(-1, 10)},  // 29 December 1899 10:00 is -1.41667, not -0.58333
        {46374, 0, 46374},
        {-657434, 12 * 3600, -657434.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        Date date = host::makeDate(row.day, Seconds{row.seconds});
        EXPECT_DOUBLE_EQ(date.days, row.days);
        // A tolerance is needed because 10:00 is 5/12 of a day, which a Double cannot hold
        // exactly.
        EXPECT_NEAR(host::timeOfDay(date).count(), row.seconds, 1e-6);
        // The whole part, cut towards zero, must still be the day that went in. Rounding down
        // would read -1.25 as day -2.
        EXPECT_EQ(std::trunc(date.days), static_cast<double>(row.day));
    }
}

TEST(DateArithmetic, AddedTimeRunsOnTheCalendarThroughDayZero)
{
    struct Row {
        double from;
        double hoursAdded;
        double to;
        const char* what;
    };
    // Adding to the number alone would go wrong before day 0: -1.41667 less an hour is -1.45833,
    // which reads as 11:00 where 09:00, -1.375, is wanted. Crossing midnight jumps too, from
    // 0.02083 at 00:30 on day 0 to -1.97917 at 23:30 the day before.
    const Row rows[] = {
        {at(-1, 10), -1, at(-1, 9), "an hour before 29 December 1899 10:00"},
        {at(-1, 10), 1, at(-1, 11), "an hour after it"},
        {at(0, 0, 30), -1, at(-1, 23, 30), "back over day 0's midnight"},
        {at(-1, 23, 30), 1, at(0, 0, 30), "forward over it"},
        {at(-3, 12), 48, at(-1, 12), "two days on, before day 0"},
        {at(46374, 14, 30, 15), -14, at(46374, 0, 30, 15), "an afternoon in 2026"},
        {at(46374, 14, 30, 15), 13, at(46375, 3, 30, 15), "into the next day"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Date moved = host::addTime(Date{row.from}, hours{1} * row.hoursAdded);
        // 1e-9 of a day is under a tenth of a millisecond, enough for rounding in the sums but far
        // too little to hide a wrong hour.
        EXPECT_NEAR(moved.days, row.to, 1e-9);
    }
}

TEST(DateText, TimesOfDayReadAsHoursMinutesAndOptionalSeconds)
{
    struct Row {
        const char* text;
        double seconds;  // -1: no time
    };
    // Parts may have one or two digits, and 2:30:15 is 7200 + 1800 + 15 = 9015 seconds. A fraction
    // is taken only after seconds and needs at least one digit, so "12:30.5" and "12:30:15." are
    // refused. 24:00:00 is no time of day, and neither blanks in front nor text behind are
    // skipped.
    const Row rows[] = {
        {"14:30:15", 52215},  {"2:30:15", 9015},     {"18:00", 64800},  {"0:0:0", 0},
        {"23:59:59", 86399},  {"14:30:15.5", 52215.5}, {"07:05:09.25", 25509.25},
        {"24:00:00", -1},     {"12:60", -1},         {"12:30:60", -1},  {"12:", -1},
        {"1:2:3:4", -1},      {"-1:30:0", -1},       {"123:00", -1},    {"12:30:15.", -1},
        {"12:30.5", -1},      {" 12:30", -1},        {"noon", -1},      {"", -1},
        {"12:30:15.5x", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::optional<Seconds> time = host::parseTimeOfDay(row.text);
        ASSERT_EQ(time.has_value(), row.seconds >= 0);
        if (time) {
            EXPECT_DOUBLE_EQ(time->count(), row.seconds);
        }
    }
}

TEST(DateText, CalendarDatesReadInTheTwoFormsThisSystemWrites)
{
    struct Row {
        const char* text;
        std::optional<CivilDate> date;
    };
    // The separator decides the order: dashes mean year first, slashes mean day first, and the
    // mixed forms are refused. Text of the right shape must also name a real day within the years
    // 100 to 9999, which rules out 2023-02-29 and both neighbouring years.
    const Row rows[] = {
        {"2026-12-18", CivilDate{2026, 12, 18}}, {"2024-3-5", CivilDate{2024, 3, 5}},
        {"18/12/2026", CivilDate{2026, 12, 18}}, {"0100-01-01", CivilDate{100, 1, 1}},
        {"31/12/9999", CivilDate{9999, 12, 31}}, {"2024-02-29", CivilDate{2024, 2, 29}},
        {"2023-02-29", std::nullopt},            {"2024-13-01", std::nullopt},
        {"0099-12-31", std::nullopt},            {"10000-01-01", std::nullopt},
        {"2026-12-18x", std::nullopt},           {"2026/12/18", std::nullopt},
        {"18-12-2026", std::nullopt},            {"2026-12", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(host::parseCivilDate(row.text), row.date);
    }
}

TEST(DateText, ADateATimeOrBoth)
{
    struct Row {
        const char* text;
        bool ok;
        std::optional<CivilDate> date;
        double seconds;
    };
    // An empty date with ok set means that the text held a time only, which differs from a date
    // with no time, read as midnight. Spaces, tabs or a T may stand between the two, but a T must
    // be followed by a time.
    const Row rows[] = {
        {"2024-03-15 12:00:00", true, CivilDate{2024, 3, 15}, 43200},
        {"2024-03-15T06:00", true, CivilDate{2024, 3, 15}, 21600},
        {"15/03/2024 12:00:00", true, CivilDate{2024, 3, 15}, 43200},
        {"2024-03-15", true, CivilDate{2024, 3, 15}, 0},
        {"18:00", true, std::nullopt, 64800},
        {"2024-03-15  \t 18:00", true, CivilDate{2024, 3, 15}, 64800},
        {"2024-03-15 25:00", false, std::nullopt, 0},
        {"2024-03-15T", false, std::nullopt, 0},
        {"2024-03-15x", false, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::optional<host::DateTimeText> read = host::parseDateTime(row.text);
        ASSERT_EQ(read.has_value(), row.ok);
        // A refused text holds nothing to compare, and reading through the empty optional would be
        // undefined.
        if (!read) continue;
        EXPECT_EQ(read->date, row.date);
        EXPECT_DOUBLE_EQ(read->timeOfDay.count(), row.seconds);
    }
}

TEST(DateText, IsoTextIsWhatDocumentsStore)
{
    struct Row {
        double days;
        const char16_t* text;
    };
    // Parts that carry nothing are left out: midnight drops the time, so 45366 is a date alone,
    // and day 0 drops the date, so 0.75 is "18:00:00". Day 0 at midnight keeps its time so that
    // the text is not empty. An empty text is the answer for a value out of range.
    const Row rows[] = {
        {0.75, u"18:00:00"},
        {0, u"00:00:00"},
        {45366, u"2024-03-15"},
        {45366.5, u"2024-03-15 12:00:00"},
        {-1.25, u"1899-12-29 06:00:00"},
        {45366.99999999, u"2024-03-16"},
        {-657434.5, u"0100-01-01 12:00:00"},
        {-657435.0, u""},
        {kNaN, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        EXPECT_EQ(host::dateToIsoText(Date{row.days}), row.text);
    }
}

// A clock's read-out writes the moment it is also past the years a Date holds (a clock
// shifted an hour back from 1 January 100, or running into the year 10000), while a Date
// itself stays within them; only what the calendar cannot hold is refused.
TEST(DateText, TheFixedFormWritesMomentsPastTheRangeOfADate)
{
    struct Row {
        double days;
        const char16_t* text;  // nullptr: refused
    };
    // The rows lie just outside a Date's range or beyond what the calendar holds. -693593 is the
    // first day of the year 1 and is still written; the day before it is refused. 59.6 seconds
    // carry to midnight, so that row shows a date without a time.
    const Row rows[] = {
        {at(-657435, 23, 0, 1), u"31/12/0099 23:00:01"},
        {at(2958466, 0, 0, 5), u"01/01/10000 00:00:05"},
        {at(2958465, 23, 59, 59.6), u"01/01/10000"},
        {at(-693593, 12), u"01/01/0001 12:00:00"},
        {-693594.0, nullptr},  // 31 December of the year 0
        {1e300, nullptr},
        {kNaN, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        // Filled beforehand to show that a refusal leaves the caller's text as it was.
        host::String text = u"unchanged";
        EXPECT_EQ(host::fixedDateText(Date{row.days}, text), row.text ? host::Status::Ok : host::Status::InvalidArgument);
        EXPECT_EQ(text, row.text ? row.text : u"unchanged");
        EXPECT_EQ(host::splitMoment(Date{row.days}).has_value(), row.text != nullptr);
        EXPECT_FALSE(host::isInDateRange(Date{row.days})) << "a Date's range stays the years 100 to 9999";
    }
}

TEST(DateText, TheFixedFormCarriesToTheNextCalendarDayBeforeDayZeroToo)
{
    struct Row {
        double days;
        const char16_t* text;
    };
    // The second row carries from day -1 to day 0 and is written as 30/12/1899: this form keeps
    // the date of day 0, where the ISO form would write only the time.
    const Row rows[] = {
        {at(-1, 10), u"29/12/1899 10:00:00"},
        {at(-1, 23, 59, 59.7), u"30/12/1899"},
        {at(-657434, 12), u"01/01/0100 12:00:00"},
        {at(2958465, 23, 59, 59), u"31/12/9999 23:59:59"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        host::String text;
        ASSERT_EQ(host::fixedDateText(Date{row.days}, text), host::Status::Ok);
        EXPECT_EQ(text, row.text);
    }
}

}  // namespace
