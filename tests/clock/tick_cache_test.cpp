// The ticks a layout places are kept while the layout holds: every redraw, the first after
// a layout and the ones after it, records exactly the ticks and numbers that layout's
// arithmetic gives, through a sequence of new sizes and ShowLetters values.

#include <gtest/gtest.h>

#include <cmath>

#include "clock_fixture.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;

constexpr double kP = 3.14159265358979;

void still(headless::ControlSite& clock)
{
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    ASSERT_EQ(clock.put("Hours", Variant(4.25)).status, Status::Ok);
    ASSERT_EQ(clock.put("Minutes", Variant(15.5)).status, Status::Ok);
    ASSERT_EQ(clock.put("Seconds", Variant(31.0)).status, Status::Ok);
    ASSERT_EQ(clock.call("PrintClock").status, Status::Ok);
}

// The ticks and numbers of the last redraw against the layout's arithmetic done here, in the
// same double-precision steps, so that they must agree to the bit.
void expectTicksOfLayout(const display::DisplayList& ops, double width, double height, bool showLetters)
{
    const double cx = width / 2, cy = height / 2;
    const double radius = std::nearbyint(std::min(width, height) / 2);  // halves to even
    const bool letters = showLetters && radius >= 900;
    const double inner = radius * (letters ? 0.72 : 0.92), outer = radius * (letters ? 0.77 : 0.97);
    const double letterOffset = std::nearbyint(radius * 0.167);
    const auto ticks = opsOf<display::Segment>(ops);
    const auto numbers = opsOf<display::Text>(ops);
    ASSERT_EQ(ticks.size(), 3 + 60u);
    ASSERT_EQ(numbers.size(), letters && radius > 900 ? 12u : 0u);
    const auto& metrics = display::fixedTextMetrics();
    for (int i = 1; i <= 60; ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        const double s = std::sin(6.0 * i * (kP / 180)), c = std::cos(6.0 * i * (kP / 180));
        const display::Segment& tick = ticks[static_cast<std::size_t>(2 + i)];
        EXPECT_EQ(tick.x1, static_cast<float>(cx + outer * s));
        EXPECT_EQ(tick.y1, static_cast<float>(cy - outer * c));
        EXPECT_EQ(tick.x2, static_cast<float>(cx + inner * s));
        EXPECT_EQ(tick.y2, static_cast<float>(cy - inner * c));
        if (i % 5 != 0 || numbers.empty()) continue;
        const display::Text& number = numbers[static_cast<std::size_t>(i / 5 - 1)];
        const double w = metrics.width(number.text, number.font), h = metrics.height(number.text, number.font);
        EXPECT_EQ(number.x, static_cast<float>((cx + inner * s + letterOffset * s) - w / 2));
        EXPECT_EQ(number.y, static_cast<float>((cy - inner * c - letterOffset * c) - h / 2));
    }
}

TEST_F(ClockTest, RedrawsFollowEveryNewLayout)
{
    struct Step {
        const char* what;
        float width, height;
        bool letters;
    };
    const Step steps[] = {
        {"the design size", 3060, 2895, true},
        {"a radius of 900: the letter layout without numbers", 1800, 1800, true},
        {"a radius of 901: numbers again", 1802, 1802, true},
        {"a radius of 902", 1803, 1803, true},
        {"a tall control", 2000, 3000, true},
        {"the design size again", 3060, 2895, true},
    };
    headless::ControlSite& clock = newClock(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_EQ(clock.resize(step.width, step.height), Status::Ok);
        still(clock);
        expectTicksOfLayout(clock.surface().ops(), step.width, step.height, step.letters);
        still(clock);  // the same layout drawn again
        expectTicksOfLayout(clock.surface().ops(), step.width, step.height, step.letters);
    }
}

// ShowLetters off keeps LetterOffset (the numbers are not printed then) and switches to
// the plain layout; on again at the same size, the letter layout comes back.
TEST_F(ClockTest, RedrawsFollowShowLetters)
{
    headless::ControlSite& clock = newClock(true);
    for (bool letters : {false, true, false, true}) {
        SCOPED_TRACE(letters);
        ASSERT_EQ(clock.put("ShowLetters", Variant(letters ? host::Boolean::True : host::Boolean::False)).status,
                  Status::Ok);
        still(clock);
        expectTicksOfLayout(clock.surface().ops(), 3060, 2895, letters);
    }
}

}  // namespace
}  // namespace clock_test
