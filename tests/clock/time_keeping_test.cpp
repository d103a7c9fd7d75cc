// Time keeping: FMod, GetTime with the zone offset, ClockTime, Reset, TimerStart and ticks.

#include <gtest/gtest.h>

#include <limits>

#include "clock_fixture.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;

// Checks how the clock turns local time into hand values and back into a time of day, and when the
// timer may change them. Times are written as seconds since midnight and as fractions of a day
// through two small helpers, so 06:00:00 is 21600 or 0.25. The clocks come from the fixture, start
// at 14:30:15.5 and move one second per host tick. Most tests are tables run against one clock, so
// a row starts from what the row before left. Tests that need written values to stay stop the
// timer first, since a tick computes the hands again.
constexpr double seconds(int h, int m, double s) { return h * 3600 + m * 60 + s; }
constexpr double timeOfDay(int h, int m, int s) { return seconds(h, m, s) / 86400; }

// The result is the number less the divisor times the whole part of the quotient: 75 / 60 gives 1,
// so 75 - 60 = 15. For -14.5 / 12 the whole part is -1, not -2, which leaves -2.5. Zero by zero is
// an overflow, unlike another number divided by zero.
TEST_F(ClockTest, FModKeepsTheFractionAndFailsOnBadDivisors)
{
    struct Row {
        double number, divisor;
        Status status;
        double result;
    };
    // The limits apply to the steps, not to the result: 3e9 / 100000 is 30000 and fits 16 bits,
    // but 30000 * 100000 exceeds 2147483647.
    const Row rows[] = {
        {75, 60, Status::Ok, 15},
        {14.5, 12, Status::Ok, 2.5},
        {59.99, 60, Status::Ok, 59.99},
        {60, 60, Status::Ok, 0},
        {-14.5, 12, Status::Ok, -2.5},  // the whole part is taken towards zero
        {1, 0, Status::DivisionByZero, 0},
        {0, 0, Status::Overflow, 0},
        {32768, 1, Status::Overflow, 0},        // the whole part leaves 16 bits
        {-32768.5, 1, Status::Ok, -0.5},
        {3e9, 100000, Status::Overflow, 0},     // its product leaves 32 bits
    };
    headless::ControlSite& clock = newClock();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.number) + " mod " + std::to_string(row.divisor));
        headless::Result r = clock.call("FMod", {Variant(row.number), Variant(row.divisor)});
        EXPECT_EQ(r.status, row.status);
        // A failed call has no result to compare, so these rows end with the status.
        if (row.status != Status::Ok) continue;
        EXPECT_NEAR(number(r.value), row.result, 1e-12);
        ASSERT_EQ(r.args.size(), 2u);
        EXPECT_EQ(r.args[0], Variant(row.number)) << "arguments come back unchanged";
        EXPECT_EQ(r.args[1], Variant(row.divisor));
    }
}

// Hours = FusoOrario + FMod(t / 3600, 12) - 1, Minutes = FMod(t / 60, 60), Seconds = FMod(t, 60).
TEST_F(ClockTest, GetTimeAtLocalTimesWithTheirZoneOffsets)
{
    struct Row {
        double t;
        host::Integer fuso;
        double hours, minutes, secondsValue;
        double clockTime;
    };
    // An offset of 1 cancels the - 1 in the formula, so those rows show plain local time on a
    // 12-hour dial. With 2 at 17:45 the sum is 2 + 5.75 - 1 = 6.75. Minutes keep their fraction:
    // 14:30:15.5 is 870.258 minutes, less 840 is 30.258.
    const Row rows[] = {
        {seconds(14, 30, 15.5), 1, seconds(14, 30, 15.5) / 3600 - 12,
         seconds(14, 30, 15.5) / 60 - 840, 15.5, timeOfDay(2, 30, 15)},
        {seconds(9, 10, 20), 1, seconds(9, 10, 20) / 3600, seconds(9, 10, 20) / 60 - 540, 20,
         timeOfDay(9, 10, 20)},
        {seconds(6, 0, 0), 1, 6, 0, 0, timeOfDay(6, 0, 0)},
        {seconds(18, 0, 0), 1, 6, 0, 0, timeOfDay(6, 0, 0)},
        {seconds(12, 0, 0), 1, 0, 0, 0, 0},
        {seconds(0, 0, 0), 1, 0, 0, 0, 0},
        {seconds(23, 59, 59), 1, seconds(23, 59, 59) / 3600 - 12, seconds(23, 59, 59) / 60 - 1380,
         59, timeOfDay(11, 59, 59)},
        {seconds(17, 45, 0), 2, 6.75, 45, 0, timeOfDay(6, 45, 0)},
        // The hour hand just before the 12; "-1:30:0" is no time, so ClockTime reads 0.
        {seconds(0, 30, 0), 0, -0.5, 30, 0, 0},
    };
    headless::ControlSite& clock = newClock();
    for (const Row& row : rows) {
        SCOPED_TRACE("t = " + std::to_string(row.t) + ", FusoOrario " + std::to_string(row.fuso));
        // The offset is written before the new time is set, so anything that write computes still
        // rests on the earlier time and the values for `t` come afterwards.
        ASSERT_EQ(clock.put("FusoOrario", Variant(row.fuso)).status, Status::Ok);
        host.setLocalTime(row.t);
        ASSERT_EQ(clock.call("GetTime").status, Status::Ok);
        EXPECT_NEAR(number(clock.get("Hours")), row.hours, 1e-9);
        EXPECT_NEAR(number(clock.get("Minutes")), row.minutes, 1e-9);
        EXPECT_NEAR(number(clock.get("Seconds")), row.secondsValue, 1e-9);
        headless::Result time = clock.get("ClockTime");
        EXPECT_EQ(time.status, Status::Ok);
        EXPECT_EQ(time.value.type(), host::VarType::Date);
        EXPECT_NEAR(number(time.value), row.clockTime, 1e-12);
    }
}

TEST_F(ClockTest, GetTimeReadsTheTimeSourceOncePerHand)
{
    // Just before midnight the three readings may straddle a second; each hand keeps what its
    // own reading gave. A fixed clock gives the same reading three times.
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("FusoOrario", Variant(host::Integer{1})).status, Status::Ok);
    // This is 86399.5 seconds: FMod by 60 leaves 59.5 for Seconds, and 1439.99 minutes leave 59.99
    // for Minutes, so neither hand wraps to 0.
    host.setLocalTime(seconds(23, 59, 59.5));
    ASSERT_EQ(clock.call("GetTime").status, Status::Ok);
    EXPECT_NEAR(number(clock.get("Seconds")), 59.5, 1e-9);
    EXPECT_NEAR(number(clock.get("Minutes")), 59 + 59.5 / 60, 1e-9);
}

// Each part is rounded down on its own and the three are read together as a time. A combination
// that is no time gives 0 with status Ok, so a caller cannot tell it from midnight, as the 0.5,
// 0.5, 0.5 row shows. Huge values and NaN take the same way out instead of failing.
TEST_F(ClockTest, ClockTimeReadsTheWholePartsAsATimeOfDay)
{
    struct Row {
        double hours, minutes, secondsValue;
        double clockTime;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {12.5, 10, 20, timeOfDay(12, 10, 20)},
        {23.99, 59.99, 59.99, timeOfDay(23, 59, 59)},
        {0.5, 0.5, 0.5, 0},
        {24, 0, 0, 0},    // no hour 24
        {1, 60, 0, 0},    // no minute 60
        {1, -5, 0, 0},    // a negative part makes the text invalid
        {-0.5, 30, 0, 0}, // Int(-0.5) is -1
        {1e300, 0, 0, 0},
        {nan, 0, 0, 0},
    };
    headless::ControlSite& clock = newClock();
    // Stopping the timer refreshes the hands once, so it has to come before the rows write theirs.
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.hours) + ":" + std::to_string(row.minutes) + ":" +
                     std::to_string(row.secondsValue));
        ASSERT_EQ(clock.put("Hours", Variant(row.hours)).status, Status::Ok);
        ASSERT_EQ(clock.put("Minutes", Variant(row.minutes)).status, Status::Ok);
        ASSERT_EQ(clock.put("Seconds", Variant(row.secondsValue)).status, Status::Ok);
        headless::Result time = clock.get("ClockTime");
        EXPECT_EQ(time.status, Status::Ok);
        EXPECT_NEAR(number(time.value), row.clockTime, 1e-12);
    }
}

// Writing ClockTime changes the three hand values and nothing else: no notification and no redraw,
// so the dial keeps its old picture until something draws it. A date that is out of range is
// refused before any hand value changes.
TEST_F(ClockTest, ClockTimeWriteTakesTheTimeOfDayApart)
{
    struct Row {
        double date;
        Status status;
        double hours, minutes, secondsValue;
    };
    // For a negative date the fraction still counts forward from midnight: -1.25 is day -1 plus
    // 0.25 of a day, hence 06:00 and not 18:00. Seconds are cut, not rounded: 12:00:00.6 gives
    // 12:00:00 where rounding would give 12:00:01.
    const Row rows[] = {
        {0.75, Status::Ok, 18, 0, 0},
        {timeOfDay(9, 10, 20), Status::Ok, 9, 10, 20},
        {46009 + timeOfDay(23, 59, 59), Status::Ok, 23, 59, 59},  // the date part is ignored
        {-1.25, Status::Ok, 6, 0, 0},                            // 29 December 1899, 06:00
        {0.5 + 0.6 / 86400, Status::Ok, 12, 0, 0},               // a fraction of a second is dropped
        {-657434.5, Status::Ok, 12, 0, 0},                       // 1 January 100 at noon: in range
        {-657435.5, Status::Overflow, 18, 0, 0},                 // 31 December 99: no Date
        {1e7, Status::Overflow, 18, 0, 0},                       // no Date: 18:00:00 stays
    };
    headless::ControlSite& clock = newClock();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.date));
        // The log and the surface mark are cleared for each row, so the checks below see the
        // effects of this one write.
        host.clearLog();
        markSurface(clock);
        EXPECT_EQ(clock.put("ClockTime", Variant(host::Date{row.date})).status, row.status);
        EXPECT_EQ(number(clock.get("Hours")), row.hours);
        EXPECT_EQ(number(clock.get("Minutes")), row.minutes);
        EXPECT_EQ(number(clock.get("Seconds")), row.secondsValue);
        EXPECT_TRUE(host.log().empty()) << "no notification";
        EXPECT_FALSE(redrawn(clock));
        // Puts 18:00:00 back after each row; the overflow rows rely on it to show that a refused
        // write left the old values alone.
        clock.put("ClockTime", Variant(host::Date{0.75}));
    }
    // 18:00:00 reads back as written until the next tick replaces it.
    EXPECT_EQ(number(clock.get("ClockTime")), 0.75);
    // TimerStart was not touched, and a new clock's timer runs, so one tick brings back local
    // time: 01:30:16 with offset 0.
    host.tick();
    EXPECT_NE(number(clock.get("ClockTime")), 0.75);
}

// Reset sets the hand values to zero without drawing or notifying. With the timer stopped nothing
// computes them again, so they outlast three ticks and appear on the dial at the next PrintClock.
TEST_F(ClockTest, ResetWithTheTimerStoppedHoldsMidnight)
{
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    host.clearLog();
    markSurface(clock);
    ASSERT_EQ(clock.call("Reset").status, Status::Ok);
    EXPECT_TRUE(host.log().empty());
    EXPECT_FALSE(redrawn(clock));
    host.tick(3);
    for (const char* name : {"Hours", "Minutes", "Seconds"}) EXPECT_EQ(number(clock.get(name)), 0) << name;

    // The next drawing shows them: all three hands straight up.
    ASSERT_EQ(clock.call("PrintClock").status, Status::Ok);
    auto hands = opsOf<display::Segment>(clock.surface().ops());
    // The first three segments are the hands; the tick marks come after them. The centre is (1530,
    // 1447.5), half of 3060 by 2895, and y grows downwards, so a smaller y1 means the tip is above
    // it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hands[i].x1, 1530, 1e-3);
        EXPECT_LT(hands[i].y1, 1447.5);
    }
}

// Writing TimerStart refreshes the hands and redraws for either value; the value then decides
// whether ticks go on doing so. The 5 written to Hours is there to be overwritten, which proves
// the refresh.
TEST_F(ClockTest, TimerStartFalseRefreshesOnceThenStandsStill)
{
    headless::ControlSite& clock = newClock();
    host.tick(2);  // 14:30:17.5; the zone offset 0 shows 13:30:17.5
    ASSERT_EQ(clock.put("Hours", Variant(5.0)).status, Status::Ok);

    markSurface(clock);
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    EXPECT_FALSE(clock.timer("Timer1").state().enabled);
    EXPECT_TRUE(redrawn(clock));
    EXPECT_NEAR(number(clock.get("Hours")), seconds(13, 30, 17.5) / 3600 - 12, 1e-9);
    EXPECT_NEAR(number(clock.get("Seconds")), 17.5, 1e-9);

    markSurface(clock);
    // The host's time moves on by three seconds although the clock ignores the ticks. That is why
    // Seconds jumps from 17.5 to 20.5 when the timer is started again, not to 18.5.
    host.tick(3);
    EXPECT_NEAR(number(clock.get("Seconds")), 17.5, 1e-9);
    EXPECT_FALSE(redrawn(clock));

    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::True)).status, Status::Ok);
    EXPECT_TRUE(clock.timer("Timer1").state().enabled);
    EXPECT_NEAR(number(clock.get("Seconds")), 20.5, 1e-9) << "refreshed at once";
    host.tick();
    EXPECT_NEAR(number(clock.get("Seconds")), 21.5, 1e-9) << "ticking again";
    EXPECT_EQ(clock.get("TimerStart").value, Variant(host::Boolean::True));
}

// TimerStart reads back a stored value that starts as false, while Timer1 starts enabled. The two
// agree only once TimerStart has been written, so code must not take the property as proof that
// the clock stands still.
TEST_F(ClockTest, ANewClockTicksWhileTimerStartReadsFalse)
{
    headless::ControlSite& clock = newClock();
    EXPECT_EQ(clock.get("TimerStart").value, Variant(host::Boolean::False));
    EXPECT_TRUE(clock.timer("Timer1").state().enabled);
    for (double expected : {16.5, 17.5, 18.5}) {
        markSurface(clock);
        host.tick();
        EXPECT_NEAR(number(clock.get("Seconds")), expected, 1e-9);
        EXPECT_TRUE(redrawn(clock)) << "each tick redraws";
    }
}

TEST_F(ClockTest, ATickRunsInsideALayoutThatYields)
{
    // A tick that is due while the layout yields runs to its end inside it.
    headless::ControlSite& clock = newClock();
    // The posted call waits until the layout yields inside `resize`. It captures by reference,
    // which holds because it has run by the time `resize` returns: Seconds has gone from 15.5 to
    // 16.5.
    host.post([&] { host.tick(); });
    ASSERT_EQ(clock.resize(3000, 3000), Status::Ok);
    EXPECT_NEAR(number(clock.get("Seconds")), 16.5, 1e-9);
    // One circle means the surface holds a single complete drawing, although a tick drew in the
    // middle of the layout.
    EXPECT_EQ(opsOf<display::Circle>(clock.surface().ops()).size(), 1u);
}

}  // namespace
}  // namespace clock_test
