// Dial drawing: the display list a redraw leaves, hand angles, hour numbers, the read-out
// caption, and the numeric helpers.

#include <gtest/gtest.h>

#include <cmath>

#include "clock_fixture.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;

// Pi to 15 digits, which falls short of the true value by about 3.2e-15; far too little to matter
// at the tolerances used for coordinates.
constexpr double kP = 3.14159265358979;

// A clock at the design size whose hands stand still at h:m:s.
headless::ControlSite& stillClock(headless::Host& host, double h, double m, double s,
                                  float width = 3060, float height = 2895)
{
    // The pointer is not checked, so newClock must already have created a control under its
    // default name.
    headless::ControlSite& clock = *host.find("Clock1");
    // The resize has to come before the hand values, because a layout reloads the hands from the
    // system clock and would overwrite them.
    EXPECT_EQ(clock.resize(width, height), Status::Ok);
    // With the timer stopped, no tick can move the hands away from the values put below.
    EXPECT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    EXPECT_EQ(clock.put("Hours", Variant(h)).status, Status::Ok);
    EXPECT_EQ(clock.put("Minutes", Variant(m)).status, Status::Ok);
    EXPECT_EQ(clock.put("Seconds", Variant(s)).status, Status::Ok);
    // Leaves one complete redraw with all three values in place for the caller to inspect.
    EXPECT_EQ(clock.call("PrintClock").status, Status::Ok);
    return clock;
}

TEST_F(ClockTest, ARedrawDrawsInOrderWithItsColoursAndWidths)
{
    newClock(true);
    headless::ControlSite& clock = stillClock(host, 3, 0, 0);
    const display::DisplayList& ops = clock.surface().ops();
    // Half of 3060 and half of 2895; the centre keeps its fraction while the radius is rounded to
    // 1448.
    const double cx = 1530, cy = 1447.5;

    // One Clear, three hands, 60 ticks, 12 hour numbers and the border make 77 operations. The
    // count is asserted because everything below indexes into the list by position.
    ASSERT_EQ(ops.size(), 1 + 3 + 60 + 12 + 1u);
    ASSERT_TRUE(std::holds_alternative<display::Clear>(ops[0]));
    EXPECT_EQ(std::get<display::Clear>(ops[0]).backColor.value, 0x8000000Fu);

    struct Hand {
        host::Integer width;
        std::uint32_t color;
    };
    // Hour, minute and second hand, in the order they are drawn.
    const Hand hands[] = {{3, 11513775}, {2, 12434877}, {2, 255}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("hand " + std::to_string(i));
        // Skips the Clear at index 0. std::get throws if the operation there is not a Segment, so
        // a changed drawing order fails the test as well.
        const auto& s = std::get<display::Segment>(ops[1 + i]);
        EXPECT_EQ(s.width, hands[i].width);
        EXPECT_EQ(s.color.value, hands[i].color);
        EXPECT_EQ(s.x2, cx) << "from the tip to the centre";
        EXPECT_EQ(s.y2, cy);
    }

    // The first operation after the Clear and the hands. It advances by two for an hour tick and
    // by one for the others, ending at 4 + 60 + 12 = 76, the border.
    std::size_t at = 4;
    for (int i = 1; i <= 60; ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        // Six degrees per tick, clockwise from twelve o'clock. Since y grows downwards, x takes
        // +sin and y takes -cos: tick 15 is at 90 degrees, straight to the right of the centre.
        const double a = 6.0 * i * (kP / 180);
        bool hour = i % 5 == 0;
        if (hour) {
            // An hour's number comes before its tick line, so the index moves on here and again
            // for the segment. Tick 5 carries 1 and tick 60 carries 12.
            const auto& t = std::get<display::Text>(ops[at++]);
            EXPECT_EQ(t.text, host::printText(i / 5));
            EXPECT_EQ(t.color.value, 32000u);
            EXPECT_EQ(t.font.size, 8);
            EXPECT_TRUE(t.font.bold) << "Radius 1448 is above 1400";
            EXPECT_EQ(t.font.name, u"MS Sans Serif");
            // Centred LetterOffset beyond the inner end of the tick.
            const auto& metrics = display::fixedTextMetrics();
            // A Text operation holds the top left corner, so half the measured width and height
            // are added to find its middle. With 1042.56 as the inner end (0.72 x 1448) and an
            // offset of 242, that middle lies 1284.56 from the centre.
            double midX = t.x + metrics.width(t.text, t.font) / 2;
            double midY = t.y + metrics.height(t.text, t.font) / 2;
            EXPECT_NEAR(midX, cx + (1042.56 + 242) * std::sin(a), 1e-3);
            EXPECT_NEAR(midY, cy - (1042.56 + 242) * std::cos(a), 1e-3);
        }
        const auto& s = std::get<display::Segment>(ops[at++]);
        EXPECT_EQ(s.width, hour ? 2 : 1);
        EXPECT_EQ(s.color.value, hour ? 32000u : 16711680u);
        // The outer end is at 0.77 x 1448 = 1114.96. Which end comes first matters, as the layout
        // tests tell the two apart by it.
        EXPECT_NEAR(s.x1, cx + 1114.96 * std::sin(a), 1e-3) << "from the outer end";
        EXPECT_NEAR(s.y1, cy - 1114.96 * std::cos(a), 1e-3);
        EXPECT_NEAR(s.x2, cx + 1042.56 * std::sin(a), 1e-3) << "to the inner end";
        EXPECT_NEAR(s.y2, cy - 1042.56 * std::cos(a), 1e-3);
    }

    const auto& border = std::get<display::Circle>(ops[at]);
    EXPECT_EQ(border.x, cx);
    EXPECT_EQ(border.y, cy);
    // About 1419.04, compared at single precision because the factor is a float.
    EXPECT_FLOAT_EQ(border.r, 1448 * 0.98f);
    EXPECT_EQ(border.width, 2);
    EXPECT_EQ(border.color.value, 8882055u);
    EXPECT_FALSE(border.fill.has_value());

    // The state a redraw leaves behind.
    EXPECT_EQ(clock.surface().foreColor().value, 8882055u);
    EXPECT_EQ(clock.surface().drawWidth(), 2);
    // The colour and width above are those of the border, drawn last, while the font is the one
    // set for the hour numbers. A host that draws on the surface afterwards inherits both.
    EXPECT_EQ(clock.surface().fontSize(), 8);
    EXPECT_TRUE(clock.surface().fontBold());
}

TEST_F(ClockTest, HandsTurnWithTheirValues)
{
    struct Row {
        double hours, minutes, seconds;
        double hourX, hourY, minuteX, minuteY;  // unit direction of the hour and minute hands
    };
    // The hour hand turns 30 degrees per hour and the minute hand 6 per minute, so 1.5 hours and
    // 7.5 minutes both give 45 degrees. Fifteen hours is 450 degrees, the same as three o'clock.
    // The hands are independent: with 6 and 15 the hour hand points straight down, so part hours
    // must be in the Hours value itself.
    const Row rows[] = {
        {3, 0, 0, 1, 0, 0, -1},
        {-3, 0, 0, -1, 0, 0, -1},  // nine o'clock
        {15, 0, 0, 1, 0, 0, -1},
        {6, 15, 0, 0, 1, 1, 0},
        {0, -15, 0, 0, -1, -1, 0},
        {1.5, 7.5, 0, std::sin(45 * kP / 180), -std::cos(45 * kP / 180), std::sin(45 * kP / 180),
         -std::cos(45 * kP / 180)},
    };
    newClock(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.hours) + " h " + std::to_string(row.minutes) + " min");
        headless::ControlSite& clock = stillClock(host, row.hours, row.minutes, row.seconds);
        // The first three segments are the hands, since the ticks are drawn after them.
        auto hands = opsOf<display::Segment>(clock.surface().ops());
        // At radius 1448 the hour, minute and second hands are 0.4, 0.6 and 0.65 of it: 579.2,
        // 868.8 and 941.2.
        EXPECT_NEAR(hands[0].x1, 1530 + 579.2 * row.hourX, 1e-3);
        EXPECT_NEAR(hands[0].y1, 1447.5 + 579.2 * row.hourY, 1e-3);
        EXPECT_NEAR(hands[1].x1, 1530 + 868.8 * row.minuteX, 1e-3);
        EXPECT_NEAR(hands[1].y1, 1447.5 + 868.8 * row.minuteY, 1e-3);
        EXPECT_NEAR(hands[2].x1, 1530, 1e-3) << "second hand straight up";
        EXPECT_NEAR(hands[2].y1, 1447.5 - 941.2, 1e-3);
    }
}

// The hour numbers take the surface font, bold above Radius 1400; the read-out's Font is
// never touched by a redraw.
TEST_F(ClockTest, NumberWeightFollowsTheRadiusAndLeavesTheReadOutFont)
{
    struct Row {
        float side;
        bool bold;
    };
    // Radius is half the side, with halves rounded to even: 2801 gives 1400.5, which becomes 1400
    // and is not yet bold, while 2802 gives 1401 and is.
    const Row rows[] = {{2800, false}, {2801, false}, {2802, true}, {3060, true}};
    headless::ControlSite& clock = newClock(true);
    // A name unlike the numbers' font and a weight unlike theirs in the first rows, so a redraw
    // that wrote into this object would show.
    auto font = host::Font::make(u"Courier New", 9, true);
    ASSERT_EQ(clock.put("Font", Variant(host::ObjectRef(font))).status, Status::Ok);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.side);
        ASSERT_EQ(clock.resize(row.side, row.side), Status::Ok);
        auto texts = opsOf<display::Text>(clock.surface().ops());
        // Makes sure that the loop below checks something; an empty list would pass it.
        ASSERT_EQ(texts.size(), 12u);
        for (const display::Text& t : texts) EXPECT_EQ(t.font.bold, row.bold);
        EXPECT_TRUE(font->bold());
        EXPECT_EQ(font->name(), u"Courier New");
    }
}

TEST_F(ClockTest, BeforeTheFirstLayoutEverythingIsDrawnAtTheOrigin)
{
    // Replaces the fixture's half second with a whole one, so the caption expected at the end does
    // not depend on rounding.
    host.setLocalTime(14 * 3600 + 30 * 60 + 15, kDay);
    // A width of 0 makes newClock skip its resize, so no layout has run and the geometry still
    // holds zeros.
    headless::ControlSite& clock = newClock(true, "Clock1", 0);
    const display::DisplayList& ops = clock.surface().ops();
    auto segments = opsOf<display::Segment>(ops);
    auto circles = opsOf<display::Circle>(ops);
    // Three hands and 60 ticks are still drawn, each as a line of no length.
    ASSERT_EQ(segments.size(), 63u);
    for (const display::Segment& s : segments) {
        EXPECT_EQ(s.x1, 0);
        EXPECT_EQ(s.y1, 0);
        EXPECT_EQ(s.x2, 0);
        EXPECT_EQ(s.y2, 0);
    }
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x, 0);
    EXPECT_EQ(circles[0].r, 0);
    // No hour numbers are printed at radius 0.
    EXPECT_TRUE(opsOf<display::Text>(ops).empty());
    EXPECT_EQ(clock.label("lblClockDigit").caption(), u"18/12/2026 13:30:15") << "read-out updated";
}

TEST_F(ClockTest, TheReadOutShowsLocalTimeShiftedByTheZone)
{
    struct Row {
        double localTime;
        host::Integer fuso;
        const char16_t* caption;
    };
    // The read-out is the local time plus FusoOrario minus one hours. For 14:30:15, a value of 1
    // changes nothing, 13 adds twelve hours and reaches 02:30:15 the next day, and -14 takes
    // fifteen away and lands on the day before.
    const Row rows[] = {
        {14 * 3600 + 30 * 60 + 15, 1, u"18/12/2026 14:30:15"},
        {14 * 3600 + 30 * 60 + 15, 0, u"18/12/2026 13:30:15"},
        {14 * 3600 + 30 * 60 + 15, 13, u"19/12/2026 02:30:15"},
        {14 * 3600 + 30 * 60 + 15, -13, u"18/12/2026 00:30:15"},
        {14 * 3600 + 30 * 60 + 15, -14, u"17/12/2026 23:30:15"},
        {1 * 3600, 0, u"18/12/2026"},  // exactly midnight: the date alone
        {23 * 3600, 2, u"19/12/2026"},
    };
    headless::ControlSite& clock = newClock(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.fuso));
        // The time is set before the put because the put itself refreshes the caption, which is
        // read straight after it.
        host.setLocalTime(row.localTime, kDay);
        ASSERT_EQ(clock.put("FusoOrario", Variant(row.fuso)).status, Status::Ok);
        EXPECT_EQ(clock.label("lblClockDigit").caption(), row.caption);
    }
}

// Before 30 December 1899 the read-out shows the local time as it is, shifted on the
// calendar: a Date's fraction is the time of day counted away from day 0.
TEST_F(ClockTest, TheReadOutBefore1899ShowsTheLocalTimeShiftedByTheZone)
{
    struct Row {
        double localTime;
        host::CivilDate day;
        host::Integer fuso;
        const char16_t* caption;
    };
    // Ten o'clock on 29 December 1899 is day -1 with a fraction of 0.41667, stored as -1.41667.
    // Plainly adding an hour would give -1.375, which reads as 09:00, so the shift must be made on
    // the calendar. The fourth and fifth rows cross midnight at day 0 in either direction.
    const Row rows[] = {
        {10 * 3600, {1899, 12, 29}, 1, u"29/12/1899 10:00:00"},
        {10 * 3600, {1899, 12, 29}, 0, u"29/12/1899 09:00:00"},
        {10 * 3600, {1899, 12, 29}, 3, u"29/12/1899 12:00:00"},
        {30 * 60, {1899, 12, 30}, 0, u"29/12/1899 23:30:00"},   // back over day 0's midnight
        {23 * 3600 + 30 * 60, {1899, 12, 29}, 2, u"30/12/1899 00:30:00"},
        {12 * 3600, {100, 1, 1}, 1, u"01/01/0100 12:00:00"},
    };
    headless::ControlSite& clock = newClock(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(host::toUtf8(row.caption));
        host.setLocalTime(row.localTime, row.day);
        ASSERT_EQ(clock.put("FusoOrario", Variant(row.fuso)).status, Status::Ok);
        EXPECT_EQ(clock.label("lblClockDigit").caption(), row.caption);
    }
}

// A Date put into the zone caption reads as the read-out writes dates.
TEST_F(ClockTest, ADateGivenAsTheZoneCaptionReadsAsTheReadOutWritesIt)
{
    headless::ControlSite& clock = newClock(true);
    // Whole days since 30 December 1899 plus the time of day: 23415 seconds over 86400 is about
    // 0.271.
    const double morning = 46374 + (6 * 3600 + 30 * 60 + 15) / 86400.0;  // 18/12/2026 06:30:15
    ASSERT_EQ(clock.put("ZonaFusoOrario", Variant(host::Date{morning})).status, Status::Ok);
    // The property gives back text, not the Date that was put in; the comparison is with a string
    // Variant.
    EXPECT_EQ(clock.get("ZonaFusoOrario").value, Variant(u"18/12/2026 06:30:15"));
    EXPECT_EQ(clock.label("lblZona").caption(), u"18/12/2026 06:30:15");
    host::String readOut;
    // Formats the same Date through the clock's own formatter, so both routes are held to one
    // literal text.
    ASSERT_EQ(clock.dateText().format(host::Date{morning}, readOut), Status::Ok);
    EXPECT_EQ(readOut, u"18/12/2026 06:30:15");
}

TEST_F(ClockTest, AZoneOffsetOfMinus32768OverflowsAfterTheClear)
{
    headless::ControlSite& clock = newClock(true);
    // One less than -32768 is -32769, which a 16-bit Integer cannot hold. The put reports the
    // failure of the redraw it sets off.
    EXPECT_EQ(clock.put("FusoOrario", Variant(host::Integer{-32768})).status, Status::Overflow);
    const display::DisplayList& ops = clock.surface().ops();
    ASSERT_EQ(ops.size(), 1u) << "no hand is drawn";
    EXPECT_TRUE(std::holds_alternative<display::Clear>(ops[0]));
    EXPECT_EQ(number(clock.get("FusoOrario")), -32768) << "the value stays stored";
    // As the stored value is not rolled back, each later redraw fails the same way until another
    // offset is put.
    EXPECT_EQ(clock.call("PrintClock").status, Status::Overflow);
    // A tick has no caller to return a status to, so its failure is looked for in the host's log.
    host.tick();
    ASSERT_FALSE(host.log().empty());
    EXPECT_EQ(host.log().back().kind, LogEntry::Kind::HandlerFailed) << "the tick fails too";
    EXPECT_EQ(host.log().back().status, Status::Overflow);
}

TEST_F(ClockTest, SignSineAndCosine)
{
    struct Row {
        const char* method;
        double argument;
        Status status;
        double result;
        double tolerance;
    };
    // Zero has no sign here: Sign reports Overflow for it instead of returning 0. A tolerance of 0
    // asks for exact equality.
    const Row rows[] = {
        {"Sign", -2.5, Status::Ok, -1, 0},
        {"Sign", 0.001, Status::Ok, 1, 0},
        {"Sign", 1e300, Status::Ok, 1, 0},
        {"Sign", 0, Status::Overflow, 0, 0},
        {"Sine", 90, Status::Ok, 1, 0},
        {"Sine", 30, Status::Ok, 0.5, 1e-14},
        {"Sine", -90, Status::Ok, -1, 0},
        {"Cosine", 0, Status::Ok, 1, 0},
        {"Cosine", 180, Status::Ok, -1, 0},
        // The 15-digit pi leaves cos(90 degrees) near 1.6e-15, not 0.
        {"Cosine", 90, Status::Ok, 1.6e-15, 0.1e-15},
    };
    headless::ControlSite& clock = newClock();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + "(" + std::to_string(row.argument) + ")");
        headless::Result r = clock.call(row.method, {Variant(row.argument)});
        EXPECT_EQ(r.status, row.status);
        // A failed call has no result to compare.
        if (row.status != Status::Ok) continue;
        if (row.tolerance == 0) {
            EXPECT_EQ(number(r.value), row.result);
        } else {
            EXPECT_NEAR(number(r.value), row.result, row.tolerance);
        }
    }
    // Sign gives a 16-bit integer even for a Double argument.
    EXPECT_EQ(clock.call("Sign", {Variant(-2.5)}).value.type(), host::VarType::I2);
    // Half the shortfall of the 15-digit pi, about 1.6e-15, is left over at 90 degrees. A more
    // exact constant would change results that callers can see.
    EXPECT_NE(number(clock.call("Cosine", {Variant(90.0)})), 0);
}

TEST_F(ClockTest, DrawHandAndPrintTicsCalledByTheHost)
{
    headless::ControlSite& clock = newClock();
    // Empties the list left by the first layout, so the hand drawn next is its only segment.
    clock.surface().cls();
    // Length, angle in degrees, colour and width. Length 100 at 90 degrees puts the tip at 1530 +
    // 100 = 1630, level with the centre.
    headless::Result r = clock.call("DrawHand", {Variant(100.0), Variant(90.0), Variant(host::Long{255}),
                                                 Variant(host::Integer{4})});
    ASSERT_EQ(r.status, Status::Ok);
    ASSERT_EQ(r.args.size(), 4u);
    EXPECT_EQ(r.args[0], Variant(100.0)) << "by reference, unchanged";
    EXPECT_EQ(r.args[3], Variant(host::Integer{4}));
    auto segments = opsOf<display::Segment>(clock.surface().ops());
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].x1, 1630, 1e-3);
    EXPECT_NEAR(segments[0].y1, 1447.5, 1e-3);
    EXPECT_EQ(segments[0].width, 4);
    EXPECT_EQ(clock.surface().drawWidth(), 4) << "the hand's width stays";
    EXPECT_EQ(clock.surface().foreColor().value, 255u);

    // A colour with 0x7F in its top byte is refused, and the caller gets the error as the call's
    // status.
    EXPECT_EQ(clock.call("DrawHand", {Variant(1.0), Variant(0.0), Variant(host::Long{0x7F000000}),
                                      Variant(host::Integer{1})})
                  .status,
              Status::InvalidPropertyValue);

    // Cleared again so the hand from above is not counted; 60 segments then show that PrintTics
    // draws the ticks without any hands.
    clock.surface().cls();
    ASSERT_EQ(clock.call("PrintTics").status, Status::Ok);
    EXPECT_EQ(opsOf<display::Segment>(clock.surface().ops()).size(), 60u);
    EXPECT_EQ(opsOf<display::Text>(clock.surface().ops()).size(), 12u);
}

TEST_F(ClockTest, ShowLettersOffStillSetsTheNumberFont)
{
    headless::ControlSite& clock = newClock();
    // The put redraws at once, so the list read next is already the one without numbers.
    ASSERT_EQ(clock.put("ShowLetters", Variant(host::Boolean::False)).status, Status::Ok);
    EXPECT_TRUE(opsOf<display::Text>(clock.surface().ops()).empty());
    EXPECT_EQ(clock.surface().fontSize(), 8);
}

}  // namespace
}  // namespace clock_test
