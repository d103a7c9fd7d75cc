// The needle animation: the five lines at the last step, the caption, the failure at 1000
// degrees, the pauses, and what a resize, a put or a nested drawing does in the middle of
// an animation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "tests/compass/probe.h"

namespace {

using compass_test::Placed;
using host::Status;

// Held in host::Single, the type of a line's coordinates in this table, so expected ends can be
// compared with EXPECT_EQ and no tolerance. The long decimals in the tests are written-out
// single-precision values.
struct Point {
    host::Single x, y;
};

// Leaves out the centre, which expectKite takes separately because three of the five lines start
// there.
struct Kite {
    Point tip, left, right;
};

// The needle's kite as the five lines show it: Line1 L-T, Line2 C-T, Line3 R-T, Line4 C-L,
// Line5 C-R.
void expectKite(const headless::ControlSite& site, Point centre, const Kite& kite)
{
    // Checks direction as well as position: a line with its two ends swapped looks the same on
    // screen but fails here.
    auto expectLine = [&](const char* name, Point from, Point to) {
        SCOPED_TRACE(name);
        const headless::LineState& line = site.line(name).state();
        EXPECT_TRUE(line.visible);
        EXPECT_EQ(line.x1, from.x);
        EXPECT_EQ(line.y1, from.y);
        EXPECT_EQ(line.x2, to.x);
        EXPECT_EQ(line.y2, to.y);
        EXPECT_EQ(line.color, host::Color{0x00FF0000});
    };
    expectLine("Line1", kite.left, kite.tip);
    expectLine("Line2", centre, kite.tip);
    expectLine("Line3", kite.right, kite.tip);
    expectLine("Line4", centre, kite.left);
    expectLine("Line5", centre, kite.right);
}

// Squares the design size to 2700 x 2700: centre (1350, 1350), Raggio 900.
void squareAtDesignWidth(Placed& placed)
{
    // The resize handler sets the height to the width, which moves centroY from 1072 to 1350. It
    // also animates at the stored angle, so tests call this before setAngle to keep that run at
    // angle 0, and read iterationsCounted afterwards. A failed ASSERT returns from this helper but
    // does not stop the calling test.
    ASSERT_EQ(placed.site.resize(2700, 2145), Status::Ok);
    ASSERT_EQ(placed.object.raggio(), 900);
    ASSERT_EQ(placed.object.centroY(), 1350);
}

// One line of text per drawing operation, so two drawings compare with a readable diff.
std::vector<std::string> describe(const display::DisplayList& ops)
{
    std::vector<std::string> lines;
    // Numbers go through the stream's default six significant digits, so 1326.6666 reads 1326.67
    // and differences beyond that do not show in the comparison.
    for (const display::Op& op : ops) {
        std::ostringstream out;
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                // The branches must be chosen at compile time because each operation has its own
                // fields. A circle without a fill prints -1 where the fill colour would stand, and
                // the last branch takes whatever is left as text.
                if constexpr (std::is_same_v<T, display::Clear>)
                    out << "clear " << o.backColor.value;
                else if constexpr (std::is_same_v<T, display::Segment>)
                    out << "line " << o.x1 << ' ' << o.y1 << ' ' << o.x2 << ' ' << o.y2 << ' '
                        << o.width << ' ' << o.color.value;
                else if constexpr (std::is_same_v<T, display::Circle>)
                    out << "circle " << o.x << ' ' << o.y << ' ' << o.r << ' ' << o.color.value
                        << ' ' << (o.fill ? static_cast<long long>(o.fill->value) : -1);
                else
                    out << "text " << o.x << ' ' << o.y << ' ' << host::toUtf8(o.text) << ' '
                        << host::toUtf8(o.font.name) << ' ' << o.font.size << ' ' << o.font.bold
                        << ' ' << o.color.value;
            },
            op);
        lines.push_back(out.str());
    }
    return lines;
}

// The animation counts up from 0 to the stored angle, and the lines and caption are read after its
// last step. At 45 degrees that makes 46 steps and 46 * 10001 = 460046 iterations with the initial
// delay.
TEST(Needle, EndsAtTheStoredAngleThroughEitherMethod)
{
    struct Case {
        host::Integer angle;
        Kite kite;
        const char16_t* caption;
    };
    // With Raggio 900 the tip is 900 / 1.2 = 750 from the centre. At 0 degrees its y is therefore
    // 1350 - 750 = 600, and at 45 degrees its x is about 1350 + 750 * 0.7071 = 1880.3.
    const Case kCases[] = {
        // Straight up at Raggio / 1.2; the base points 100 away at -30 and +30 degrees.
        {0, {{1350.0f, 600.0f}, {1300.0013427734375f, 1263.396728515625f},
             {1399.9986572265625f, 1263.396728515625f}}, u"  0\u00B0"},
        {45, {{1880.3177490234375f, 819.6576538085938f}, {1375.881103515625f, 1253.4072265625f},
              {1446.591552734375f, 1324.1143798828125f}}, u" 45\u00B0"},
        // Not (2100, 1350): pi is taken as 3.1415.
        {90, {{2100.0f, 1349.9652099609375f}, {1436.6009521484375f, 1299.997314453125f},
              {1436.6055908203125f, 1399.99462890625f}}, u" 90\u00B0"},
    };
    for (const char* method : {"DisegnaLancetta", "StartStop"}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(method) + " at " + std::to_string(c.angle));
            Placed placed;
            squareAtDesignWidth(placed);
            placed.setAngle(c.angle);
            // Taken after squaring, because the resize has already counted the pauses of its own
            // animations.
            const long long before = placed.object.iterationsCounted();
            ASSERT_EQ(placed.site.call(method).status, Status::Ok);
            expectKite(placed.site, {1350, 1350}, c.kite);
            EXPECT_EQ(placed.site.label("Label1").caption(), c.caption);
            // One pause of 10001 iterations after each of the angle + 1 steps.
            EXPECT_EQ(placed.object.iterationsCounted() - before, (c.angle + 1) * 10001LL);
        }
    }
}

// Gives two separate instances the same puts and resize, so the method called last is the one
// difference between them. The delay of -1 keeps the 136 steps of each run from counting.
TEST(Needle, StartStopDrawsWhatDisegnaLancettaDraws)
{
    Placed a, b;
    for (Placed* placed : {&a, &b}) {
        placed->setAngle(135);
        placed->setDelay(-1);
        ASSERT_EQ(placed->site.resize(3000, 3000), Status::Ok);
    }
    ASSERT_EQ(a.site.call("DisegnaLancetta").status, Status::Ok);
    ASSERT_EQ(b.site.call("StartStop").status, Status::Ok);
    EXPECT_EQ(describe(a.site.surface().ops()), describe(b.site.surface().ops()));
    for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line5"}) {
        SCOPED_TRACE(name);
        const headless::LineState& x = a.site.line(name).state();
        const headless::LineState& y = b.site.line(name).state();
        EXPECT_EQ(std::tie(x.x1, x.y1, x.x2, x.y2, x.visible), std::tie(y.x1, y.y1, y.x2, y.y2, y.visible));
    }
    EXPECT_EQ(a.site.label("Label1").caption(), b.site.label("Label1").caption());
}

// The run stops at step 1000, when the caption no longer fits three digits. The label then still
// holds what step 999 wrote, which is why 1000 and 32767 end with the same text.
TEST(Needle, CaptionReadsRightAlignedUpTo999AndFailsAt1000)
{
    struct Case {
        host::Integer angle;
        Status status;
        const char16_t* caption;
    };
    constexpr Case kCases[] = {
        {0, Status::Ok, u"  0\u00B0"},   {9, Status::Ok, u"  9\u00B0"},
        {10, Status::Ok, u" 10\u00B0"},  {99, Status::Ok, u" 99\u00B0"},
        {100, Status::Ok, u"100\u00B0"}, {999, Status::Ok, u"999\u00B0"},
        {1000, Status::InvalidArgument, u"999\u00B0"},
        {32767, Status::InvalidArgument, u"999\u00B0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.angle);
        Placed placed;
        squareAtDesignWidth(placed);
        placed.setAngle(c.angle);
        // Set after squaring, whose animations still count with the initial delay; the baseline
        // below leaves them out.
        placed.setDelay(-1);
        const long long before = placed.object.iterationsCounted();
        EXPECT_EQ(placed.site.call("DisegnaLancetta").status, c.status);
        EXPECT_EQ(placed.site.label("Label1").caption(), c.caption);
        EXPECT_EQ(placed.object.iterationsCounted(), before) << "a negative delay counts nothing";
        EXPECT_EQ(placed.object.storedAngle(), c.angle) << "a failed run changes no stored value";
    }
}

// Pins the order inside a step: lines first, then caption, then pause. Steps 0 to 999 pause once
// each, giving 1000 iterations; step 1000 places the lines, fails on the caption and never reaches
// its pause.
TEST(Needle, TheFailingStepAt1000HasMovedTheLinesAndPausesNoMore)
{
    Placed placed;
    squareAtDesignWidth(placed);
    placed.setAngle(1000);
    placed.setDelay(0);  // one iteration per pause
    const long long before = placed.object.iterationsCounted();
    EXPECT_EQ(placed.site.call("StartStop").status, Status::InvalidArgument);
    // 1000 degrees points like 280.
    expectKite(placed.site, {1350, 1350},
               {{611.3272705078125f, 1220.14404296875f}, {1256.0478515625f, 1384.2489013671875f},
                {1273.3614501953125f, 1285.7618408203125f}});
    EXPECT_EQ(placed.object.iterationsCounted() - before, 1000);
}

// Counting from 0 up to -5 gives no step, so the resize draws the dial and shows the lines but
// places no kite, writes no caption and makes no pause. The angle must be put before the resize,
// which would otherwise animate at angle 0.
TEST(Needle, NegativeAngleShowsTheLinesWithoutMovingThem)
{
    Placed placed;
    placed.setAngle(-5);
    ASSERT_EQ(placed.site.resize(3000, 3000), Status::Ok);
    // Centre lines start at the centre and keep their design ends; Line1 and Line3 stay.
    struct Row {
        const char* name;
        host::Single x1, y1, x2, y2;
    };
    // The centre is 3000 / 2 = 1500. Line2, for example, has its start moved there while its end
    // stays at the design position (120, 600).
    constexpr Row kRows[] = {
        {"Line1", 0, 0, 0, 600},       {"Line2", 1500, 1500, 120, 600},
        {"Line3", 240, 0, 240, 600},   {"Line4", 1500, 1500, 360, 600},
        {"Line5", 1500, 1500, 480, 600},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const headless::LineState& line = placed.site.line(row.name).state();
        EXPECT_TRUE(line.visible);
        EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2), std::tie(row.x1, row.y1, row.x2, row.y2));
    }
    EXPECT_EQ(placed.site.label("Label1").caption(), u"\"360\u00B0\"");
    EXPECT_EQ(placed.object.iterationsCounted(), 0);
}

// Makes no put and no resize first, so the initial angle 0 and delay 10000 are what the method
// uses.
TEST(Needle, FreshInstanceTurnsOneStepWithOnePause)
{
    Placed placed;
    ASSERT_EQ(placed.site.call("DisegnaLancetta").status, Status::Ok);
    EXPECT_EQ(placed.site.label("Label1").caption(), u"  0\u00B0");
    EXPECT_EQ(placed.object.iterationsCounted(), 10001);
}

// Changing the height inside the resize handler raises a second resize, which finds a square and
// animates before the first one goes on. With angle 3 each animation has 4 steps, so a control
// that needs squaring counts 2 * 4 * 10001 = 80008 iterations from its creation.
TEST(Resize, SquaresOnceAndTheNestedRunDrawsFirst)
{
    struct Case {
        host::Single width, height;
        host::Single squaredHeight;
        int animations;  // the nested resize runs one of its own before the outer one
    };
    // The height follows the width in both directions: 2000 grows to 3000 in the first row and
    // 3000 shrinks to 2000 in the second.
    constexpr Case kCases[] = {
        {3000, 2000, 3000, 2},
        {2000, 3000, 2000, 2},
        {3000, 3000, 3000, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.width);
        Placed placed;
        placed.setAngle(3);
        ASSERT_EQ(placed.site.resize(c.width, c.height), Status::Ok);
        EXPECT_EQ(placed.site.surface().width(), c.width);
        EXPECT_EQ(placed.site.surface().height(), c.squaredHeight);
        EXPECT_EQ(placed.object.iterationsCounted(), c.animations * 4 * 10001LL);
        EXPECT_EQ(placed.site.label("Label1").caption(), u"  3\u00B0");
        EXPECT_TRUE(placed.host.log().empty()) << "no handler failed";
    }
}

// Runs action at the DoEvents of step `step` of the running animation (each step's DoEvents
// runs what the previous one queued).
void atStep(headless::Host& host, int step, std::function<void()> action)
{
    // An action posted before the call runs at the first yield, which belongs to step 0.
    if (step == 0) {
        host.post(std::move(action));
        return;
    }
    // Each repost uses up one yield. For step 2, step 0 runs the first wrapper, step 1 runs the
    // second, which posts the action, and step 2 runs it. The lambda is mutable so that the action
    // can be moved out of its capture.
    host.post([&host, step, action = std::move(action)]() mutable { atStep(host, step - 1, std::move(action)); });
}

// The resize arrives while the outer run is at step 4 of 0 to 10. It completes a full run of its
// own before the outer one continues, so the outer run has to pick up the new centre and radius
// for its remaining steps.
TEST(Nesting, ResizeDuringAnAnimationRunsItsOwnThenTheOuterGoesOnAtTheNewSize)
{
    Placed placed;
    squareAtDesignWidth(placed);
    placed.setAngle(10);
    const long long before = placed.object.iterationsCounted();
    // Starts as a failure, so the test also fails if the posted action never runs.
    Status nested = Status::Fail;
    std::u16string captionAfterNested;
    atStep(placed.host, 4, [&] {
        nested = placed.site.resize(3000, 3000);
        captionAfterNested = placed.site.label("Label1").caption();
    });
    ASSERT_EQ(placed.site.call("DisegnaLancetta").status, Status::Ok);
    EXPECT_EQ(nested, Status::Ok);
    EXPECT_EQ(captionAfterNested, u" 10\u00B0") << "the nested animation ran to its end";

    // Outer 11 steps and nested 11 steps, each with one pause.
    EXPECT_EQ(placed.object.iterationsCounted() - before, 22 * 10001LL);
    EXPECT_EQ(placed.object.centroX(), 1500);
    EXPECT_EQ(placed.object.raggio(), 1000);
    EXPECT_EQ(placed.site.label("Label1").caption(), u" 10\u00B0");
    // The dial on the surface is the nested run's, at the new size.
    EXPECT_EQ(std::get<display::Circle>(placed.site.surface().ops().back()).r, 550);
    // The outer run's last step placed the tip from the new centre and radius.
    const headless::LineState& spine = placed.site.line("Line2").state();
    EXPECT_EQ(spine.x1, 1500);
    // The length is 1000 / 1.2, about 833.33. It needs a tolerance because the line's end has been
    // rounded to single precision.
    EXPECT_NEAR(std::hypot(spine.x2 - 1500, spine.y2 - 1500), 1000 / 1.2, 1e-3);
}

// The end angle is fixed when the animation starts, but the delay is read again at each pause. The
// total is 10001 for step 0 plus one iteration for each of steps 1 to 3, or 10004.
TEST(Nesting, DelayPutDuringAnAnimationChangesTheRemainingPauses)
{
    Placed placed;
    placed.setAngle(3);
    // At step 1 the stored angle changes too, which must not move the animation's end.
    atStep(placed.host, 1, [&] {
        placed.setDelay(0);
        placed.setAngle(0);
    });
    ASSERT_EQ(placed.site.call("DisegnaLancetta").status, Status::Ok);
    // Step 0 paused with the old count; steps 1 to 3 read the new one after their yield.
    EXPECT_EQ(placed.object.iterationsCounted(), 10001 + 3 * 1);
    EXPECT_EQ(placed.site.label("Label1").caption(), u"  3\u00B0");
    EXPECT_EQ(placed.object.storedAngle(), 0);
}

// Each nested call starts from a yield of the one around it, so 20 of them are open inside the
// outermost call before the deepest finishes. That makes 21 drawings on one surface.
TEST(Nesting, DrawingsNestedDeepInsideEachOtherAllFinish)
{
    Placed placed;
    placed.setAngle(4);
    placed.setDelay(-1);
    ASSERT_EQ(placed.site.resize(2700, 2700), Status::Ok);
    constexpr int kDepth = 20;
    int started = 0;
    std::vector<Status> statuses;
    std::function<void()> nest = [&] {
        // Posted before the call below, whose first yield then starts the next level. Posting does
        // not run it yet, so started still holds this level's own number when the method is
        // chosen: 1 takes StartStop, 2 takes DisegnaLancetta.
        if (++started < kDepth) placed.host.post(nest);
        statuses.push_back(placed.site.call(started % 2 ? "StartStop" : "DisegnaLancetta").status);
    };
    placed.host.post(nest);
    ASSERT_EQ(placed.site.call("DisegnaLancetta").status, Status::Ok);
    EXPECT_EQ(started, kDepth);
    // Also proves that each level returned, since a status is added after its call comes back.
    EXPECT_EQ(statuses, std::vector<Status>(kDepth, Status::Ok));
    EXPECT_EQ(placed.site.label("Label1").caption(), u"  4\u00B0");
    // One clear, three operations for each of eight directions and one circle make 1 + 24 + 1 =
    // 26. The clear at the start of a drawing drops what the previous one left.
    EXPECT_EQ(placed.site.surface().ops().size(), 26u) << "one dial, not a pile of them";
}

// Angle 50 leaves many steps to go when step 2 removes the control, so the call has to break off
// early and report Unexpected instead of running on. Afterwards the test looks at nothing but the
// returned result.
TEST(Nesting, ClosingTheControlInsideAnAnimationEndsIt)
{
    Placed placed;
    placed.setAngle(50);
    placed.setDelay(-1);
    atStep(placed.host, 2, [&] { placed.host.remove("Bussola1"); });
    headless::Result result = placed.site.call("DisegnaLancetta");
    EXPECT_EQ(result.status, Status::Unexpected);
}

}  // namespace
