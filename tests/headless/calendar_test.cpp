// The virtual clock and the fixed date text (the calendar itself: tests/host/dates_test.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "container/headless/calendar.h"

namespace {

using host::Status;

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
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), 2e7, -7e5}) {  // past the years 1 to 32767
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
    EXPECT_EQ(clock.today(), (host::CivilDate{2026, 12, 19}));
    EXPECT_DOUBLE_EQ(source.now().days, 46375 + 0.5 / 86400);
    EXPECT_EQ(clock.elapsed(), 2000);  // setting the time leaves the timers' count alone
}

// Before day 0 the clock builds its Date the way the Date type reads it: the fraction is the
// time of day counted away from day 0, so 10:00 on 29 December 1899 is -1.41667.
TEST(Calendar, TheVirtualClockBefore1899ReadsBackAsItsOwnTime)
{
    headless::VirtualClock clock;
    headless::FixedDateText text;
    struct Row {
        double seconds;
        host::CivilDate date;
        const char16_t* shown;
    };
    const Row rows[] = {
        {10 * 3600, {1899, 12, 29}, u"29/12/1899 10:00:00"},
        {23 * 3600 + 30 * 60, {1899, 12, 29}, u"29/12/1899 23:30:00"},
        {6 * 3600, {1800, 3, 1}, u"01/03/1800 06:00:00"},
        {12 * 3600, {100, 1, 1}, u"01/01/0100 12:00:00"},
        {10 * 3600, {1899, 12, 30}, u"30/12/1899 10:00:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(host::toUtf8(row.shown));
        clock.setLocal(row.seconds, row.date);
        host::String out;
        ASSERT_EQ(text.format(clock.now(), out), Status::Ok);
        EXPECT_EQ(out, row.shown);
        EXPECT_EQ(std::trunc(clock.now().days), static_cast<double>(host::dayNumber(row.date)));
    }
}

}  // namespace
