// The designer's small pure pieces: the grid, the handles, arranging and names.

#include <gtest/gtest.h>

#include "container/qt/designer/arrange.h"
#include "container/qt/designer/grid.h"
#include "container/qt/designer/handles.h"
#include "container/qt/designer/naming.h"

namespace {

using qthost::Handle;

// Feeds plain numbers, rectangles and strings to the functions behind dragging, arranging and
// naming, and compares what they return, with no window or control made. Most cases sit in tables
// walked under a SCOPED_TRACE, so a failure tells which row broke. The tests share no state, and
// the name checks get a callback that says which names are taken in place of a form.
TEST(Grid, SnapsToTheNearestPointAndHalvesGoUp)
{
    // Halves go to the larger value: 4 gives 8 and 12 gives 16. Below zero, -3 is nearer to 0 and
    // -5 to -8. A step of 1, 0 or less leaves the value alone.
    const struct {
        int value, step, snapped;
    } kRows[] = {
        {0, 8, 0}, {3, 8, 0}, {4, 8, 8}, {11, 8, 8}, {12, 8, 16}, {-3, 8, 0}, {-5, 8, -8},
        {37, 1, 37}, {37, 0, 37}, {37, -4, 37},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.value << " to a grid of " << row.step);
        EXPECT_EQ(qthost::snapToGrid(row.value, row.step), row.snapped);
    }
}

TEST(Handles, EightAroundTheRectangleEachMovingItsEdges)
{
    const QRect start(40, 30, 100, 60);  // right edge at 140, bottom at 90
    EXPECT_EQ(qthost::handleAt(start, QPoint(40, 30)), Handle::TopLeft);
    // This point lies just outside the rectangle, so a handle reaches a little beyond its corner.
    EXPECT_EQ(qthost::handleAt(start, QPoint(141, 92)), Handle::BottomRight);
    EXPECT_EQ(qthost::handleAt(start, QPoint(90, 60)), Handle::None);

    const struct {
        const char* what;
        Handle handle;
        // Only the part of the movement that concerns the handle's edges counts: the right edge
        // moved by 13, 50 widens 100 to 113 and ignores the 50.
        QPoint by;
        // The grid applies to the moved edge, not to the distance or the size. For the bottom
        // right corner, 140 + 13 = 153 snaps to 152 and 90 + 3 = 93 to 96, giving 112 by 66. A
        // step of 0 means no grid.
        int step;
        // The opposite edge stays where it is, even at the smallest size: the left edge dragged by
        // 500 stops at 139, one pixel short of 140.
        QRect after;
    } kRows[] = {
        {"right edge", Handle::Right, {13, 50}, 0, {40, 30, 113, 60}},
        {"bottom edge", Handle::Bottom, {50, -7}, 0, {40, 30, 100, 53}},
        {"top left corner", Handle::TopLeft, {-10, 5}, 0, {30, 35, 110, 55}},
        {"left edge on the grid", Handle::Left, {-3, 0}, 8, {40, 30, 100, 60}},
        {"bottom right on the grid", Handle::BottomRight, {13, 3}, 8, {40, 30, 112, 66}},
        {"never narrower than a pixel", Handle::Left, {500, 0}, 0, {139, 30, 1, 60}},
        {"never lower than a pixel", Handle::Bottom, {0, -500}, 0, {40, 30, 100, 1}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(qthost::resizedRect(start, row.handle, row.by, row.step), row.after);
    }
}

TEST(Arrange, AgainstTheFirstSelected)
{
    const QList<QRect> rects{{100, 50, 40, 30}, {10, 200, 60, 20}, {300, 5, 10, 90}};
    const struct {
        qthost::Arrangement arrangement;
        // The first rectangle never changes. Its right edge is 100 + 40 = 140, so a width of 60
        // starts at 80. Its bottom is 50 + 30 = 80, so a height of 90 starts at -10, which is not
        // held back at 0.
        QList<QRect> after;
    } kRows[] = {
        {qthost::Arrangement::AlignLeft, {{100, 50, 40, 30}, {100, 200, 60, 20}, {100, 5, 10, 90}}},
        {qthost::Arrangement::AlignRight, {{100, 50, 40, 30}, {80, 200, 60, 20}, {130, 5, 10, 90}}},
        {qthost::Arrangement::AlignTop, {{100, 50, 40, 30}, {10, 50, 60, 20}, {300, 50, 10, 90}}},
        {qthost::Arrangement::AlignBottom, {{100, 50, 40, 30}, {10, 60, 60, 20}, {300, -10, 10, 90}}},
        {qthost::Arrangement::SameSize, {{100, 50, 40, 30}, {10, 200, 40, 30}, {300, 5, 40, 30}}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(static_cast<int>(row.arrangement));
        EXPECT_EQ(qthost::arranged(rects, row.arrangement), row.after);
    }
}

TEST(Names, NumberedAfterTheClassAndCheckedAsTheDocumentChecksThem)
{
    const QStringList taken{QStringLiteral("Clock1"), QStringLiteral("clock2"), QStringLiteral("Bussola1")};
    auto isTaken = [&](const QString& name) { return taken.contains(name, Qt::CaseInsensitive); };
    // The lower-case clock2 counts as taken too, so the first free number is 3.
    EXPECT_EQ(qthost::numberedName(QStringLiteral("Clock"), isTaken), QStringLiteral("Clock3"));
    EXPECT_EQ(qthost::numberedName(QStringLiteral("Gauge"), isTaken), QStringLiteral("Gauge1"));
    EXPECT_EQ(qthost::nameBase(QStringLiteral("Clock12"), QStringLiteral("X")), QStringLiteral("Clock"));
    // Without its trailing digits nothing is left of this name, so the second argument is used.
    EXPECT_EQ(qthost::nameBase(QStringLiteral("42"), QStringLiteral("Clock")), QStringLiteral("Clock"));

    const struct {
        const char* name;
        const char* fault;  // a part of the message; empty when the name is fine
    } kRows[] = {
        {"Orologio", ""},
        {"Clock_2", ""},
        {"CLOCK1", "already has a control named 'CLOCK1'"},
        {"2Clock", "must start with a letter"},
        {"", "empty"},
        {"Clock 2", "letters, digits"},
        {"A2345678901234567890123456789012345678901", "longer than 40"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        QString fault = qthost::nameFault(QString::fromLatin1(row.name), isTaken);
        // The empty case needs its own check, because every string contains the empty string and
        // the other branch would pass for any fault.
        if (*row.fault == '\0') EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        else EXPECT_TRUE(fault.contains(QString::fromLatin1(row.fault))) << fault.toStdString();
    }
}

}  // namespace
