// The virtual clock and the fixed date text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "container/headless/calendar.h"

namespace {

using headless::CalendarDate;
using host::Status;

TEST(Calendar, DayNumbersCountFromTheLastDaysOf1899)
{
    struct Case {
        CalendarDate date;
        std::int64_t days;
    } cases[] = {
        {{1899, 12, 30}, 0}, {{1899, 12, 31}, 1}, {{1900, 1, 1}, 2}, {{1900, 3, 1}, 61},
        {{2000, 2, 29}, 36585}, {{2026, 12, 18}, 46374}, {{1899, 12, 29}, -1}, {{100, 1, 1}, -657434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(headless::dayNumber(c.date), c.days);
        EXPECT_EQ(headless::calendarDate(c.days), c.date);
    }
    EXPECT_FALSE(headless::isValidDate({2026, 4, 31}));
    EXPECT_FALSE(headless::isValidDate({2025, 2, 29}));
    EXPECT_TRUE(headless::isValidDate({2024, 2, 29}));
}

TEST(Calendar, DateTextIsShortDateBlankLongTimeOrTheDateAloneAtMidnight)
{
    const double day = 46374;  // 18 December 2026
    struct Case {
        double days;
        const char16_t* text;
    } cases[] = {
        {day, u"18/12/2026"},
        {day + 0.5, u"18/12/2026 12:00:00"},
        {day + (14 * 3600 + 30 * 60 + 15.4) / 86400, u"18/12/2026 14:30:15"},
        {day + (23 * 3600 + 59 * 60 + 59.6) / 86400, u"19/12/2026"},  // rounds to midnight
        {0, u"30/12/1899"},
        {0.75, u"30/12/1899 18:00:00"},
        {-1.25, u"29/12/1899 06:00:00"},  // the fraction is the time also before 1899
    };
    headless::FixedDateText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        host::String out;
        EXPECT_EQ(text.format(host::Date{c.days}, out), Status::Ok);
        EXPECT_EQ(out, c.text);
    }
    host::String out = u"kept";
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), 3e6, -7e5}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(text.format(host::Date{bad}, out), Status::InvalidArgument);
    }
    EXPECT_EQ(out, u"kept");
}

TEST(Calendar, TheVirtualClockMovesOnlyWhenAdvancedAndRollsOverMidnight)
{
    headless::VirtualClock clock;
    clock.setLocal(14 * 3600 + 30 * 60 + 15.5, {2026, 12, 18});
    headless::ClockTimeSource source(clock);
    EXPECT_EQ(source.secondsSinceMidnight(), 52215.5f);
    EXPECT_EQ(source.secondsSinceMidnight(), 52215.5f);
    clock.advance(1000);
    EXPECT_EQ(source.secondsSinceMidnight(), 52216.5f);

    clock.setLocal(86399.5);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 0.5);
    EXPECT_EQ(clock.today(), (CalendarDate{2026, 12, 19}));
    EXPECT_DOUBLE_EQ(source.now().days, 46375 + 0.5 / 86400);
    EXPECT_EQ(clock.elapsed(), 2000);  // setting the time leaves the timers' count alone
}

}  // namespace
