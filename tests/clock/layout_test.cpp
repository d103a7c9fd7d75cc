// Layout: the dial's geometry as the next drawing shows it, and the labels' placement.

#include <gtest/gtest.h>

#include "clock_fixture.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;

// The geometry a drawing reveals: hands from their lengths, ticks from the twelve o'clock
// tick, the radius from the border at 0.98 x Radius, the letter offset from the "12".
struct Geometry {
    // All fields start at zero, and that is what drawnGeometry returns when a drawing does not
    // have the expected shape.
    double centerX = 0, centerY = 0;
    double hourHand = 0, minuteHand = 0, secondHand = 0;
    double tickInner = 0, tickOuter = 0;
    double border = 0;
    std::size_t numbers = 0;
    // Stays 0 when no numbers are drawn, since there is then nothing to measure it from.
    double letterOffset = 0;
    // Compares every field exactly, without tolerance, so it only suits two drawings made from the
    // same layout values.
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Works backwards from a display list to the layout values, relying on the drawing order: hands
// first, then ticks up to twelve o'clock.
Geometry drawnGeometry(const display::DisplayList& ops)
{
    Geometry g;
    auto segments = opsOf<display::Segment>(ops);
    auto circles = opsOf<display::Circle>(ops);
    auto texts = opsOf<display::Text>(ops);
    EXPECT_EQ(segments.size(), 63u);
    EXPECT_EQ(circles.size(), 1u);
    // The ASSERT macros need a function returning void, so the counts are tested again here to
    // keep the indexing below in bounds.
    if (segments.size() != 63 || circles.size() != 1) return g;
    g.centerX = circles[0].x;
    g.centerY = circles[0].y;
    g.border = circles[0].r;
    g.hourHand = length(segments[0]);
    g.minuteHand = length(segments[1]);
    g.secondHand = length(segments[2]);
    const display::Segment& twelve = segments.back();  // i = 60, straight up: outer to inner
    // y grows downwards, so the centre minus the tick's y gives a positive distance.
    g.tickOuter = g.centerY - twelve.y1;
    g.tickInner = g.centerY - twelve.y2;
    g.numbers = texts.size();
    if (!texts.empty()) {
        const display::Text& t = texts.back();  // " 12 "
        const auto& metrics = display::fixedTextMetrics();
        // The Text's y is its top edge; half the height leads to the middle, from which the offset
        // is measured.
        double middleY = t.y + metrics.height(t.text, t.font) / 2;
        // At the design size the inner end is at 1447.5 - 1042.56 = 404.94 and the middle of the
        // number at 162.94, which gives 242.
        g.letterOffset = twelve.y2 - middleY;
    }
    return g;
}

TEST_F(ClockTest, LayoutTable)
{
    struct Row {
        float width, height;
        bool letters;
        double radius, centerX, centerY;
        double hour, minute, second, tickInner, tickOuter;
        std::size_t numbers;
        double letterOffset;
    };
    // Radius is half the smaller side, halves to even: 1801 gives 900 and 1803 gives 902. From 900
    // up with letters on, the lengths are 0.4, 0.6, 0.65, 0.72 and 0.77 of it; otherwise they are
    // 0.6, 0.8, 0.85, 0.92 and 0.97. Numbers need a radius above 900. The centre is half of each
    // side, unrounded.
    const Row rows[] = {
        // The design size: Radius 1448 (1447.5 to even), letter layout, LetterOffset 242.
        {3060, 2895, true, 1448, 1530, 1447.5, 579.2, 868.8, 941.2, 1042.56, 1114.96, 12, 242},
        {3060, 2895, false, 1448, 1530, 1447.5, 868.8, 1158.4, 1230.8, 1332.16, 1404.56, 0, 0},
        // Radius 900 takes the letter layout but prints no numbers; 900.5 rounds to 900.
        {1800, 1800, true, 900, 900, 900, 360, 540, 585, 648, 693, 0, 0},
        {1801, 1801, true, 900, 900.5, 900.5, 360, 540, 585, 648, 693, 0, 0},
        {1802, 1802, true, 901, 901, 901, 360.4, 540.6, 585.65, 648.72, 693.77, 12, 150},
        {1803, 1803, true, 902, 901.5, 901.5, 360.8, 541.2, 586.3, 649.44, 694.54, 12, 151},
        {1798, 1798, true, 899, 899, 899, 539.4, 719.2, 764.15, 827.08, 872.03, 0, 0},
        // A tall control: the radius comes from the width and the dial sits in the middle.
        {2000, 3000, true, 1000, 1000, 1500, 400, 600, 650, 720, 770, 12, 167},
        {3000, 2000, true, 1000, 1500, 1000, 400, 600, 650, 720, 770, 12, 167},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) +
                     (row.letters ? " with letters" : " plain"));
        // Created without a size, so the resize below is the first layout and nothing carries over
        // from a larger one.
        headless::ControlSite& clock = newClock(true, "Clock1", 0);
        // Set before the resize, so that the layout already picks the plain proportions.
        if (!row.letters) {
            ASSERT_EQ(clock.put("ShowLetters", Variant(host::Boolean::False)).status, Status::Ok);
        }
        ASSERT_EQ(clock.resize(row.width, row.height), Status::Ok);

        Geometry g = drawnGeometry(clock.surface().ops());
        EXPECT_DOUBLE_EQ(g.centerX, row.centerX);
        EXPECT_DOUBLE_EQ(g.centerY, row.centerY);
        EXPECT_FLOAT_EQ(g.border, static_cast<float>(row.radius * 0.98));
        EXPECT_NEAR(g.hourHand, row.hour, 1e-3);
        EXPECT_NEAR(g.minuteHand, row.minute, 1e-3);
        EXPECT_NEAR(g.secondHand, row.second, 1e-3);
        EXPECT_NEAR(g.tickInner, row.tickInner, 1e-3);
        EXPECT_NEAR(g.tickOuter, row.tickOuter, 1e-3);
        EXPECT_EQ(g.numbers, row.numbers);
        if (row.numbers) {
            EXPECT_NEAR(g.letterOffset, row.letterOffset, 1e-3);
        }
        // Frees the name for the next row's clock.
        host.remove("Clock1");
    }
}

TEST_F(ClockTest, LabelsArePlacedByTheOuterSize)
{
    struct Row {
        float width, height;
        float digitFontSize, digitTop, digitLeft;
        float zoneTop, zoneLeft;
    };
    // The font size is the width divided by 480, rounded down, plus one: 3060 gives 6 + 1 = 7.
    // Each label is centred with its own width, 990 or 405, rounding down: (479 - 990) / 2 =
    // -255.5 becomes -256. The tops fit two thirds of the height plus 100, and one third less 165.
    const Row rows[] = {
        {3060, 2895, 7, 2030, 1035, 800, 1327},
        {479, 600, 1, 500, -256, 35, 37},   // 479 / 480 rounds down to 0
        {480, 600, 2, 500, -255, 35, 37},
        {501, 300, 2, 300, -245, -65, 48},  // a difference of -489 rounds down to -245
        {2000, 3000, 5, 2100, 505, 835, 797},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        headless::ControlSite& clock = newClock(true, "Clock1", row.width, row.height);
        // These references point into the control, so they must not be used after the remove at
        // the end of the pass.
        const headless::LabelState& digit = clock.label("lblClockDigit").state();
        const headless::LabelState& zone = clock.label("lblZona").state();
        EXPECT_EQ(digit.font->size(), row.digitFontSize);
        EXPECT_EQ(digit.top, row.digitTop);
        EXPECT_EQ(digit.left, row.digitLeft);
        EXPECT_EQ(zone.top, row.zoneTop);
        EXPECT_EQ(zone.left, row.zoneLeft);
        EXPECT_EQ(digit.width, 990) << "sizes stay as designed";
        EXPECT_EQ(zone.width, 405);
        EXPECT_EQ(zone.font->size(), 6.75f);
        host.remove("Clock1");
    }
}

TEST_F(ClockTest, ARadiusBeyond16BitsFailsWithTheCentreAlreadyMoved)
{
    headless::ControlSite& clock = newClock();
    // Half of 65535 is 32767.5, which rounds to 32768, one more than a 16-bit Integer holds.
    EXPECT_EQ(clock.resize(65535, 65535), Status::Overflow);

    // Drawing still works, but with a mixture: the new centre and the lengths of the last layout
    // that succeeded.
    ASSERT_EQ(clock.call("PrintClock").status, Status::Ok);
    Geometry g = drawnGeometry(clock.surface().ops());
    EXPECT_EQ(g.centerX, 32767.5);
    EXPECT_EQ(g.centerY, 32767.5);
    EXPECT_FLOAT_EQ(g.border, static_cast<float>(1448 * 0.98)) << "the radius of the last layout";
    EXPECT_NEAR(g.hourHand, 579.2, 1e-3);

    // The smaller side gives exactly 32767, the largest radius that fits, and the control recovers
    // from the failed layout.
    EXPECT_EQ(clock.resize(65534, 70000), Status::Ok);
    EXPECT_FLOAT_EQ(drawnGeometry(clock.surface().ops()).border, static_cast<float>(32767 * 0.98));
}

TEST_F(ClockTest, ShowLettersOffKeepsTheLetterOffsetAndOnRestoresTheLayout)
{
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    // The reference drawing at the design size, with letters on.
    Geometry before = drawnGeometry(clock.surface().ops());
    ASSERT_EQ(clock.put("ShowLetters", Variant(host::Boolean::False)).status, Status::Ok);
    EXPECT_EQ(drawnGeometry(clock.surface().ops()).numbers, 0u);
    ASSERT_EQ(clock.put("ShowLetters", Variant(host::Boolean::True)).status, Status::Ok);
    EXPECT_TRUE(drawnGeometry(clock.surface().ops()) == before);
}

TEST_F(ClockTest, ALayoutReloadsTheHandsFromTheSystemClock)
{
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    // 0.75 of a day is 18:00. This and the odd seconds value move the hands well away from the
    // system clock, so a reload cannot go unnoticed.
    ASSERT_EQ(clock.put("ClockTime", Variant(host::Date{0.75})).status, Status::Ok);
    ASSERT_EQ(clock.put("Seconds", Variant(-7.0)).status, Status::Ok);
    ASSERT_EQ(clock.resize(2000, 2000), Status::Ok);
    // 52215.5 seconds are about 14.5043 hours; less 12 for the dial and 1 for the zone shift
    // leaves 1.5043. The fraction stays in Hours.
    EXPECT_NEAR(number(clock.get("Hours")), kAfternoon / 3600 - 12 - 1, 1e-9);
    EXPECT_NEAR(number(clock.get("Seconds")), 15.5, 1e-9);
}

TEST_F(ClockTest, ALayoutDrawsTwiceInDesignModeAndOnceInRunMode)
{
    for (bool runMode : {false, true}) {
        SCOPED_TRACE(runMode ? "run" : "design");
        headless::ControlSite& clock = newClock(runMode);
        int clears = 0;
        std::size_t lastSize = 0;
        // The listener captures these locals by reference, so it must not outlive this pass of the
        // loop.
        clock.surface().setChangeListener([&] {
            const auto& ops = clock.surface().ops();
            // Counts a list that has just shrunk to its Clear. The check of the previous size
            // keeps further notifications at size one from counting the same redraw again.
            if (ops.size() == 1 && lastSize != 1) ++clears;  // a new list starts with its Clear
            lastSize = ops.size();
        });
        ASSERT_EQ(clock.resize(2000, 2000), Status::Ok);
        // Detached before the counters go out of scope and before the control is removed.
        clock.surface().setChangeListener(nullptr);
        EXPECT_EQ(clears, runMode ? 1 : 2);
        host.remove("Clock1");
    }
}

}  // namespace
}  // namespace clock_test
