// The dial: its geometry for the surface's size, and the tick, number and label of each
// direction, read back from the display list and the line objects.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/compass/probe.h"

namespace {

using compass_test::Placed;

// Draws the dial alone: with a negative angle the needle drawing runs no step.
void drawDialOnly(Placed& placed)
{
    placed.setAngle(-1);
    ASSERT_EQ(placed.site.call("DisegnaLancetta").status, host::Status::Ok);
}

// Clear, then tick, number and label for each of the eight directions, then the circle.
constexpr std::size_t kDialOps = 1 + 8 * 3 + 1;

TEST(Dial, GeometryFollowsTheOuterSize)
{
    struct Case {
        const char* what;
        host::Single width, height;
        bool throughResize;  // the resize handler squares the control first
        host::Long centroX, centroY, raggio;
    };
    constexpr Case kCases[] = {
        {"design size, before squaring", 2700, 2145, false, 1350, 1072, 900},
        {"squared from 3000 x 2000", 3000, 2000, true, 1500, 1500, 1000},
        {"square 3001, half rounds to even", 3001, 3001, true, 1500, 1500, 1000},
        {"taller than wide, radius from the height", 1500, 3000, false, 750, 1500, 1000},
        {"square 1200", 1200, 1200, true, 600, 600, 400},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Placed placed;
        if (c.throughResize) {
            placed.setAngle(-1);
            ASSERT_EQ(placed.site.resize(c.width, c.height), host::Status::Ok);
        } else {
            placed.site.surface().setOuterSize(c.width, c.height);
            drawDialOnly(placed);
        }
        const display::RecordingSurface& surface = placed.site.surface();
        EXPECT_EQ(placed.object.centroX(), c.centroX);
        EXPECT_EQ(placed.object.centroY(), c.centroY);
        EXPECT_EQ(placed.object.raggio(), c.raggio);
        if (c.throughResize) {
            EXPECT_EQ(surface.height(), surface.width()) << "squared";
        }

        const display::DisplayList& ops = surface.ops();
        ASSERT_EQ(ops.size(), kDialOps);
        const auto& clear = std::get<display::Clear>(ops.front());
        EXPECT_EQ(clear.backColor, host::Color{0x00C0FFC0});
        const auto& circle = std::get<display::Circle>(ops.back());
        EXPECT_EQ(circle.x, static_cast<host::Single>(c.centroX));
        EXPECT_EQ(circle.y, static_cast<host::Single>(c.centroY));
        EXPECT_EQ(circle.r, c.raggio / 2.0 + 50);
        EXPECT_EQ(circle.color, host::Color{0});
        ASSERT_TRUE(circle.fill.has_value());
        EXPECT_EQ(*circle.fill, host::Color{0x00C0FFFF});

        // Every tick runs from Raggio / 2 + 50 to Raggio / 2 + 190 from the centre.
        for (std::size_t k = 0; k < 8; ++k) {
            const auto& tick = std::get<display::Segment>(ops[1 + 3 * k]);
            EXPECT_EQ(tick.color, host::Color{0});
            EXPECT_NEAR(std::hypot(tick.x1 - c.centroX, tick.y1 - c.centroY), c.raggio / 2.0 + 50, 1e-3);
            EXPECT_NEAR(std::hypot(tick.x2 - c.centroX, tick.y2 - c.centroY), c.raggio / 2.0 + 190, 1e-3);
        }

        // Label1 sits 5 units in from the lower right corner, whatever the size.
        const headless::LabelState& label = placed.site.label("Label1").state();
        EXPECT_EQ(label.left + label.width, surface.scaleWidth() - 5);
        EXPECT_EQ(label.top + label.height, surface.scaleHeight() - 5);

        // The needle's three centre lines start at the new centre.
        for (const char* name : {"Line2", "Line4", "Line5"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(placed.site.line(name).x1(), static_cast<host::Single>(c.centroX));
            EXPECT_EQ(placed.site.line(name).y1(), static_cast<host::Single>(c.centroY));
        }
    }
}

// With the headless host's fixed metrics a 7-point regular character is 70 twips wide and
// every line 168 twips high. Values for the design size 2700 x 2145 (centre 1350, 1072,
// Raggio 900), as single-precision numbers.
TEST(Dial, TicksNumbersAndLabelsAtTheDesignSize)
{
    struct Case {
        const char16_t* number;
        const char16_t* label;
        host::Single tick[4];
        host::Single numberX, numberY;
        host::Single labelX, labelY;
    };
    const Case kCases[] = {
        // North: the number starts one third, the label half its width left of the anchor.
        {u"0", u"N", {1350.0f, 572.0f, 1350.0f, 432.0f}, 1326.6666259765625f, 88.0f, 1315.0f, -112.0f},
        // The east side starts two thirds of the width left.
        {u"45", u"NE", {1703.545166015625f, 718.4384155273438f, 1802.537841796875f, 619.441162109375f},
         1893.0479736328125f, 351.5891418457031f, 2034.466064453125f, 210.16452026367188f},
        {u"90", u"E", {1850.0f, 1071.976806640625f, 1990.0f, 1071.9703369140625f},
         2156.666748046875f, 987.9583129882812f, 2403.333251953125f, 987.9490356445312f},
        {u"135", u"SE", {1703.5780029296875f, 1425.52880859375f, 1802.579833984375f, 1524.516845703125f},
         1846.4403076171875f, 1624.3519287109375f, 2034.5382080078125f, 1765.763427734375f},
        // South: sin(3.1415) leaves the texts slightly right of the centre.
        {u"180", u"S", {1350.04638671875f, 1572.0f, 1350.059326171875f, 1712.0f},
         1280.0833740234375f, 1888.0f, 1315.1019287109375f, 2088.0f},
        {u"225", u"SW", {996.487548828125f, 1425.5943603515625f, 897.5040893554688f, 1524.6007080078125f},
         643.6776123046875f, 1624.4698486328125f, 502.27264404296875f, 1765.9075927734375f},
        {u"270", u"W", {850.0f, 1072.0694580078125f, 710.0f, 1072.0889892578125f},
         380.0f, 988.1250610351562f, 215.00001525878906f, 988.1528930664062f},
        {u"315", u"NW", {996.3892822265625f, 718.5039672851562f, 897.3782958984375f, 619.5250244140625f},
         643.500732421875f, 351.70709228515625f, 502.0564270019531f, 210.3086700439453f},
    };

    Placed placed;
    drawDialOnly(placed);
    const display::DisplayList& ops = placed.site.surface().ops();
    ASSERT_EQ(ops.size(), kDialOps);
    for (std::size_t k = 0; k < 8; ++k) {
        const Case& c = kCases[k];
        SCOPED_TRACE(host::toUtf8(c.label));
        EXPECT_EQ(placed.object.punto(static_cast<int>(k)), c.label);

        const auto& tick = std::get<display::Segment>(ops[1 + 3 * k]);
        EXPECT_EQ(tick.x1, c.tick[0]);
        EXPECT_EQ(tick.y1, c.tick[1]);
        EXPECT_EQ(tick.x2, c.tick[2]);
        EXPECT_EQ(tick.y2, c.tick[3]);

        const auto& number = std::get<display::Text>(ops[2 + 3 * k]);
        EXPECT_EQ(number.text, c.number);
        EXPECT_EQ(number.x, c.numberX);
        EXPECT_EQ(number.y, c.numberY);
        EXPECT_EQ(number.font.name, u"Courier New");
        EXPECT_EQ(number.font.size, 7);
        EXPECT_FALSE(number.font.bold);
        EXPECT_EQ(number.color, host::Color{255});

        // Placed by its 7-point measurement, printed in the 8-point bold font.
        const auto& label = std::get<display::Text>(ops[3 + 3 * k]);
        EXPECT_EQ(label.text, c.label);
        EXPECT_EQ(label.x, c.labelX);
        EXPECT_EQ(label.y, c.labelY);
        EXPECT_EQ(label.font.name, u"Courier New");
        EXPECT_EQ(label.font.size, 8);
        EXPECT_TRUE(label.font.bold);
        EXPECT_EQ(label.color, host::Color{0});
    }
    EXPECT_TRUE(placed.object.punto(8).empty()) << "the ninth slot is never written";

    // The surface keeps the state the last label left.
    const display::RecordingSurface& surface = placed.site.surface();
    EXPECT_EQ(surface.font()->name(), u"Courier New");
    EXPECT_EQ(surface.font()->size(), 8);
    EXPECT_TRUE(surface.font()->bold());
    EXPECT_EQ(surface.foreColor(), host::Color{0});
}

TEST(Dial, EastAndWestLabelsLeaveASmallSurface)
{
    Placed placed;
    placed.setAngle(-1);
    ASSERT_EQ(placed.site.resize(1200, 1200), host::Status::Ok);
    const display::DisplayList& ops = placed.site.surface().ops();
    const auto& east = std::get<display::Text>(ops[3 + 3 * 2]);
    const auto& west = std::get<display::Text>(ops[3 + 3 * 6]);
    EXPECT_EQ(east.text, u"E");
    EXPECT_GE(east.x + 70, 1200) << "the east label reaches the right edge";
    EXPECT_EQ(west.text, u"W");
    EXPECT_LE(west.x, 0) << "the west label starts on or beyond the left edge";
}

TEST(Dial, HalfOfTheWidthBeyondALongFailsWithOverflow)
{
    Placed placed;
    placed.site.surface().setOuterSize(5e9f, 2145);
    placed.setAngle(-1);
    EXPECT_EQ(placed.site.call("DisegnaLancetta").status, host::Status::Overflow);
    // The clear came before the failing conversion and stays.
    ASSERT_EQ(placed.site.surface().ops().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<display::Clear>(placed.site.surface().ops()[0]));
}

}  // namespace
