// The compass in a real Qt widget: the needle animation that yields to the real event loop
// at every step, its end at the heading, the nested resize that squares the control, and
// the repaints of only what each step moved.

#include <QTest>
#include <QTimer>
#include <cmath>

#include "container/qt/services/constituents.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qttest::pixelAt;

class CompassWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qttest::attachCompass(widget);
        ASSERT_EQ(widget.put("Delay", 0), host::Status::Ok);
    }

    qthost::ControlWidget widget;
};

// The direction of a line from its start to its end, in degrees clockwise from north.
double bearing(const qthost::QtLine& line)
{
    double degrees = std::atan2(line.x2() - line.x1(), line.y1() - line.y2()) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

TEST_F(CompassWidgetTest, AnimationEndsAtTheHeading)
{
    struct Row {
        int heading;
        const char* caption;
    };
    const Row rows[] = {{0, "  0\u00B0"}, {45, " 45\u00B0"}, {90, " 90\u00B0"}, {135, "135\u00B0"}, {300, "300\u00B0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.heading);
        ASSERT_EQ(widget.put("ImpostaAnglo", row.heading), host::Status::Ok);
        // Every needle step yields to the event loop: a zero-interval timer runs between them.
        int passes = 0;
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] { ++passes; });
        counter.start(0);
        host::Status status = host::Status::Fail;
        widget.call("DisegnaLancetta", {}, &status);
        counter.stop();
        ASSERT_EQ(status, host::Status::Ok);
        EXPECT_GE(passes, row.heading + 1);

        const qthost::QtLabel* angle = widget.label("Label1");
        ASSERT_TRUE(angle);
        EXPECT_EQ(QString::fromStdU16String(angle->caption()), QString::fromUtf8(row.caption));
        const qthost::QtLine* spine = widget.line("Line2");
        ASSERT_TRUE(spine);
        EXPECT_TRUE(spine->visible());
        // Degrees are turned into radians with pi as 3.1415: 0.99997 of the nominal angle.
        EXPECT_NEAR(bearing(*spine), row.heading * 3.1415 / M_PI, 0.05);

        // The spine is drawn: blue dominates near a point 60% along it.
        QImage image = qthost::renderImage(widget);
        const double tpp = widget.twipsPerPixel();
        double x = (spine->x1() + 0.6 * (spine->x2() - spine->x1())) / tpp;
        double y = (spine->y1() + 0.6 * (spine->y2() - spine->y1())) / tpp;
        int bluest = -255;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                QColor c = pixelAt(image, x + dx, y + dy);
                bluest = std::max(bluest, c.blue() - c.red());
            }
        EXPECT_GT(bluest, 50);
    }
}

// The compass keeps itself square by writing its Height; the resize handler runs nested in
// that write, through the widget's real size.
// On screen, each needle step repaints around the lines and the caption that moved; after
// turning the needle both ways the window shows what a repaint of the whole widget paints.
TEST_F(CompassWidgetTest, RepaintsOfWhatChangedAddUpToAFullRepaint)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    qttest::PaintRecorder recorder(widget);
    for (int heading : {130, 20, 275}) {
        SCOPED_TRACE(heading);
        ASSERT_EQ(widget.put("ImpostaAnglo", heading), host::Status::Ok);
        host::Status status = host::Status::Fail;
        widget.call("DisegnaLancetta", {}, &status);
        ASSERT_EQ(status, host::Status::Ok);
        qttest::settle();
    }
    EXPECT_GT(recorder.partial(), 100);
    qttest::expectSameAsAFullRepaint(widget, recorder);
}

TEST_F(CompassWidgetTest, StaysSquare)
{
    EXPECT_EQ(widget.width(), widget.height());
    widget.resizeInTwips(QSizeF(3000, 2000));
    EXPECT_EQ(widget.size(), QSize(200, 200));
    EXPECT_EQ(widget.sizeInTwips(), QSizeF(3000, 3000));
    // The background is the design's light green.
    EXPECT_TRUE(qttest::near(pixelAt(qthost::renderImage(widget), 3, 3), qttest::rgb(0xC0FFC0)));
}

}  // namespace
