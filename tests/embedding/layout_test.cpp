// A compass in Qt's layouts keeps itself square without leaving the rectangle it was given:
// it tells the layout its height for a width, and a scroll area scrolls it. The suite runs
// these at pixel ratio 1 and again at QT_SCALE_FACTOR=2 (LayoutAtScaleTwo).

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "tests/embedding/embedding_fixture.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qthost::ControlWidget;

void settleControl(const ControlWidget& compass)
{
    ASSERT_TRUE(embedtest::runUntil([&] { return !compass.isHolding(); }));
    qttest::settle();
}

// The compass's background, light green (0x00C0FFC0).
const QColor kCompassGreen(0xC0, 0xFF, 0xC0);

// Pixels of the window's own background outside the compass's rectangle: none of them may
// be the compass's.
int compassPixelsOutside(QWidget& window, const ControlWidget& compass)
{
    const QImage shown = qthost::renderImage(window, window.devicePixelRatioF());
    const QRect inside = compass.geometry();
    int outside = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (!inside.contains(x, y) && qttest::near(qttest::pixelAt(shown, x, y), kCompassGreen, 2)) ++outside;
    return outside;
}

TEST(Layout, ACompassTellsTheLayoutItsHeightForAWidth)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* compass = new ControlWidget;
    qttest::attachCompass(*compass);
    column->addWidget(compass);
    column->addStretch();
    window.resize(260, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settleControl(*compass);

    EXPECT_TRUE(compass->hasHeightForWidth());
    EXPECT_TRUE(compass->sizePolicy().hasHeightForWidth());
    EXPECT_EQ(compass->heightForWidth(200), 200);
    EXPECT_EQ(compass->sizeHint().height(), compass->sizeHint().width());
    EXPECT_EQ(compass->height(), compass->width());
    EXPECT_EQ(compassPixelsOutside(window, *compass), 0);
}

// A cell wider than tall (a row that does not ask for heights) and one taller than wide.
TEST(Layout, ACompassNeverPaintsOutsideItsCell)
{
    struct Row {
        const char* what;
        QSize window;
    };
    const Row rows[] = {{"wider than tall", {420, 160}}, {"taller than wide", {160, 420}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget window;
        auto* line = new QHBoxLayout(&window);
        auto* compass = new ControlWidget;
        qttest::attachCompass(*compass);
        line->addWidget(compass);
        window.resize(row.window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settleControl(*compass);
        EXPECT_TRUE(window.rect().contains(compass->geometry()));
        EXPECT_EQ(compassPixelsOutside(window, *compass), 0);
    }
}

TEST(Layout, ACompassInAScrollAreaScrolls)
{
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* compass = new ControlWidget;
    qttest::attachCompass(*compass);
    area.setWidget(compass);
    area.resize(300, 150);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    settleControl(*compass);

    EXPECT_EQ(compass->height(), compass->width());
    EXPECT_GT(compass->height(), area.viewport()->height());
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    // Scrolled to the end, the compass's lower edge shows at the viewport's.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    qttest::settle();
    EXPECT_EQ(compass->mapTo(area.viewport(), QPoint(0, compass->height())).y(), area.viewport()->height());
}

}  // namespace

namespace {

// An application's style sheet gives the control widget a border and padding around the
// control's drawing, and an empty widget its background.
TEST(StyleSheet, BorderAndBackgroundShowOnTheControlWidget)
{
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral(
        "qthost--ControlWidget { border: 4px solid rgb(255, 0, 0); padding: 3px; background: rgb(0, 0, 255); }"));
    QWidget window;
    auto* line = new QHBoxLayout(&window);
    auto* compass = new ControlWidget;
    auto* empty = new ControlWidget;
    qttest::attachCompass(*compass);
    line->addWidget(compass);
    line->addWidget(empty);
    window.resize(400, 220);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settleControl(*compass);
    const QImage shown = qthost::renderImage(*compass, compass->devicePixelRatioF());
    const QImage none = qthost::renderImage(*empty, empty->devicePixelRatioF());
    qApp->setStyleSheet(before);

    EXPECT_TRUE(qttest::near(qttest::pixelAt(shown, 1, 1), QColor(255, 0, 0)));      // the border
    EXPECT_TRUE(qttest::near(qttest::pixelAt(shown, 5, 30), QColor(0, 0, 255)));     // the padding
    EXPECT_TRUE(qttest::near(qttest::pixelAt(shown, 12, 12), kCompassGreen));        // the control
    EXPECT_TRUE(qttest::near(qttest::pixelAt(none, none.width() / 2, 20), QColor(0, 0, 255)));
}

}  // namespace
