// The constituent models on their own: what they tell their view. A change notifies once,
// a write of the value a property has notifies nothing, a refused write notifies nothing,
// and a label hears of changes to its font object from whoever holds it. A timer's count
// starts again at every write of Interval.

#include <gtest/gtest.h>

#include <functional>

#include "container/display/label_model.h"
#include "container/display/line_model.h"
#include "container/display/timer_model.h"

namespace {

using host::Status;

// Counts the notifications of a model.
template <typename Model>
int notificationsOf(Model& model, const std::function<void()>& writes)
{
    int count = 0;
    model.setChangeListener([&] { ++count; });
    writes();
    model.setChangeListener(nullptr);
    return count;
}

TEST(LabelModel, NotifiesEachChangeOnce)
{
    auto font = host::Font::make(u"Arial", 12, true);
    display::LabelModel label({.name = "lblProbe", .caption = u"12:00:00", .width = 990}, font);
    struct Row {
        const char* what;
        std::function<void()> writes;
        int notifications;
    };
    const Row rows[] = {
        {"a new caption", [&] { label.setCaption(u"12:00:01"); }, 1},
        {"the same caption", [&] { label.setCaption(u"12:00:01"); }, 0},
        {"the same width", [&] { label.setWidth(990); }, 0},
        {"a refused width", [&] { EXPECT_EQ(label.setWidth(-1), Status::InvalidPropertyValue); }, 0},
        {"a refused colour", [&] { EXPECT_EQ(label.setBackColor({0x01000000}), Status::InvalidPropertyValue); }, 0},
        {"hidden, shown", [&] { label.setVisible(false); label.setVisible(true); }, 2},
        {"its font object made bold by another holder", [&] { font->setBold(false); }, 1},
        {"FontSize", [&] { label.setFontSize(7); }, 1},
        {"the same font object", [&] { label.setFont(font); }, 0},
        {"a null font", [&] { EXPECT_EQ(label.setFont(nullptr), Status::Pointer); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(notificationsOf(label, row.writes), row.notifications);
    }
    EXPECT_EQ(label.state().font->size(), 7);
}

// A label that took another font object hears that one, and no longer the one before.
TEST(LabelModel, FollowsTheFontObjectItHolds)
{
    auto before = host::Font::make(u"Arial", 12);
    auto after = host::Font::make(u"Courier New", 8);
    display::LabelModel label({.name = "lblProbe"}, before);
    EXPECT_EQ(notificationsOf(label, [&] { label.setFont(after); }), 1);
    EXPECT_EQ(notificationsOf(label, [&] { before->setSize(20); }), 0);
    EXPECT_EQ(notificationsOf(label, [&] { after->setSize(20); }), 1);
    EXPECT_EQ(label.font().get(), after.get());
}

// A font object may outlive the labels that showed it.
TEST(LabelModel, LeavesItsFontWhenItGoes)
{
    auto font = host::Font::make(u"Arial", 12);
    {
        display::LabelModel label({.name = "lblProbe"}, font);
    }
    font->setSize(14);  // no listener of the label is left to run
    EXPECT_EQ(font->size(), 14);
}

TEST(LineModel, NotifiesEachChangeOnce)
{
    display::LineModel line({.name = "Line1", .x2 = 600});
    EXPECT_EQ(notificationsOf(line, [&] { line.setX2(600); line.setY1(0); }), 0);
    EXPECT_EQ(notificationsOf(line, [&] { line.setX1(10); line.setY1(20); line.setX2(30); line.setY2(40); }), 4);
    EXPECT_EQ(notificationsOf(line, [&] { EXPECT_EQ(line.setColor({0x8000001F}), Status::InvalidPropertyValue); }), 0);
    EXPECT_EQ(line.state().x1, 10);
    EXPECT_EQ(line.state().y2, 40);
}

TEST(TimerModel, EveryIntervalWriteStartsTheCountAgain)
{
    display::TimerModel timer({.name = "Timer1", .interval = 1000, .enabled = false});
    EXPECT_FALSE(timer.ticking());
    EXPECT_EQ(notificationsOf(timer, [&] { timer.setEnabled(false); }), 0);
    EXPECT_EQ(notificationsOf(timer, [&] { timer.setEnabled(true); }), 1);
    EXPECT_TRUE(timer.ticking());
    EXPECT_EQ(notificationsOf(timer, [&] { timer.setInterval(1000); }), 1) << "the same interval restarts";
    EXPECT_EQ(notificationsOf(timer, [&] { EXPECT_EQ(timer.setInterval(-5), Status::InvalidPropertyValue); }), 0);
    EXPECT_EQ(notificationsOf(timer, [&] { timer.setInterval(0); }), 1);
    EXPECT_FALSE(timer.ticking()) << "an interval of 0 never ticks";
    EXPECT_TRUE(timer.enabled());
}

}  // namespace
