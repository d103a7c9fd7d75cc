// The fast paths of the Qt container against the plain one: a frame painted from the cached
// layer, repaints of only what changed, labels redrawn glyph by glyph, a layer shared
// between controls: each must leave exactly the pixels that painting every operation, label
// and line of the frame from scratch leaves.

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "container/qt/services/constituents.h"
#include "container/qt/services/replay.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qttest::kMorning;

// The plain path: every operation of the display list painted in full, then every label and
// line, into a fresh image.
QImage plainFrame(const qthost::ControlWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QPalette palette = widget.palette();
    const qthost::ReplayTarget target{widget.twipsPerPixel(), widget.size(), ratio, &palette};
    qthost::paintOps(painter, widget.displayList(), target);
    for (const qthost::QtLabel* label : widget.labels()) label->paint(painter, target.twipsPerPixel, palette);
    for (const qthost::QtLine* line : widget.lines()) line->paint(painter, target.twipsPerPixel, palette);
    return image;
}

QImage onScreen(QWidget& widget)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ (0 when the images are the same picture).
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) count += x.pixel(column, row) != y.pixel(column, row);
    return count;
}

// A picture as large as the clock that changes colour across it, so that antialiased edges
// blend over different pixels everywhere.
QImage gradient(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 160));
    return image;
}

void tick(qthost::ControlWidget& clock)
{
    for (const char* method : {"GetTime", "PrintClock"}) {
        host::Status status = host::Status::Fail;
        clock.call(QString::fromLatin1(method), {}, &status);
        ASSERT_EQ(status, host::Status::Ok) << method;
    }
    qttest::settle();
}

// A clock ticking through a whole minute: on screen at pixel ratio 1 (painted from the
// layer, repainting only the changed rectangles and glyph cells) and, a second clock beside
// it, rendered at pixel ratio 2 (painted from its layer at that ratio); every frame of both is
// the plain frame, with and without a background picture.
TEST(FastPaths, AClockOverAMinuteIsThePlainFrameEverySecond)
{
    for (bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "over a picture" : "over its back colour");
        auto time = std::make_shared<qttest::SettableTime>(kMorning);
        qthost::ControlWidget shown, rendered;
        for (qthost::ControlWidget* clock : {&shown, &rendered}) {
            clock->setTimeSource(time);
            qttest::attachClock(*clock);
            clock->setFocusPolicy(Qt::NoFocus);  // the frames compared show no focus frame
            if (picture) {
                ASSERT_EQ(clock->put("Picture", gradient(clock->size())), host::Status::Ok);
            }
        }
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        qttest::PaintRecorder recorder(shown);
        for (int second = 1; second <= 60; ++second) {
            SCOPED_TRACE(second);
            time->set(kMorning.addSecs(second));
            tick(shown);
            tick(rendered);
            ASSERT_EQ(differing(onScreen(shown), plainFrame(shown, 1)), 0);
            ASSERT_EQ(differing(qthost::renderImage(rendered, 2), plainFrame(rendered, 2)), 0);
        }
        EXPECT_EQ(shown.cachedLayerOps(), 73u);
        EXPECT_EQ(rendered.cachedLayerOps(), 73u);
        EXPECT_GT(recorder.partial(), 50) << "the ticks repainted only what changed";
    }
}

// Checks a widget after each of its repaints on screen, once done (at the next paint, or at
// the end): the screen against the plain frame of the state it painted.
class EveryRepaint final : public QObject {
public:
    explicit EveryRepaint(qthost::ControlWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    ~EveryRepaint() override { widget_.removeEventFilter(this); }
    void finish() { checkLast(); }
    int checked = 0;
    int failures = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        checkLast();
        expected_ = plainFrame(widget_, 1);  // everything this paint shows is flushed by now
        return false;
    }

private:
    void checkLast()
    {
        if (expected_.isNull()) return;
        failures += differing(onScreen(widget_), expected_) != 0;
        ++checked;
        expected_ = QImage();
    }

    qthost::ControlWidget& widget_;
    QImage expected_;
};

void turn(qthost::ControlWidget& compass)
{
    host::Status status = host::Status::Fail;
    compass.call("DisegnaLancetta", {}, &status);
    ASSERT_EQ(status, host::Status::Ok);
    qttest::settle();
}

// A compass turning its needle through a full turn: after every step's repaint the screen
// shows the plain frame (pixel ratio 1); a second compass, not shown, is rendered at pixel
// ratio 2 at every step (each step's DoEvents runs a timer that renders it) and shows the
// plain frame too.
TEST(FastPaths, ACompassOverAFullTurnIsThePlainFrameEveryStep)
{
    qthost::ControlWidget shown, rendered;
    for (qthost::ControlWidget* compass : {&shown, &rendered}) {
        qttest::attachCompass(*compass);
        ASSERT_EQ(compass->put("ImpostaAnglo", 359), host::Status::Ok);
        ASSERT_EQ(compass->put("Delay", -1), host::Status::Ok);
    }
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    {
        qttest::PaintRecorder recorder(shown);
        EveryRepaint every(shown);
        turn(shown);
        every.finish();
        EXPECT_GE(every.checked, 360);
        EXPECT_EQ(every.failures, 0);
        EXPECT_GT(recorder.partial(), 300);
    }
    int steps = 0, failures = 0;
    QTimer atEveryStep;
    QObject::connect(&atEveryStep, &QTimer::timeout, [&] {
        ++steps;
        failures += differing(qthost::renderImage(rendered, 2), plainFrame(rendered, 2)) != 0;
    });
    atEveryStep.start(0);
    turn(rendered);
    atEveryStep.stop();
    EXPECT_GE(steps, 360);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(rendered.cachedLayerOps(), shown.cachedLayerOps());
}

// Captions of one line of ASCII or Latin-1 (the compass's degree sign, accented letters) are
// laid out from the face's glyphs: a change of one character asks for a repaint of only
// that glyph's cell, apart from the rest; anything that needs more of a text layout goes
// through QStaticText and asks for its whole box.
TEST(FastPaths, CaptionsOfOneLineOfLatin1GoGlyphByGlyph)
{
    struct Row {
        const char16_t* caption;
        const char16_t* changed;
        bool glyphs;
    };
    const Row rows[] = {
        {u"GMT+1 Roma", u"GMT+2 Roma", true},
        {u"  5\u00B0", u"  6\u00B0", true},
        {u"Z\u00FCrich \u00BD", u"Z\u00FCrich \u00BE", true},
        {u"soft\u00ADhyphen", u"soft\u00ADhyphen!", false},
        {u"\u2192 east", u"\u2192 west", false},
        {u"two\nlines", u"two\nlinez", false},
    };
    QImage device(10, 10, QImage::Format_RGB32);
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromStdU16String(row.caption).toStdString());
        const host::LabelDesign design{.name = "Label1", .caption = row.caption, .left = 0, .top = 0, .width = 3000,
                                       .height = 300, .visible = true};
        qthost::QtLabel label(design, host::Font::make(u"Arial", 12, false), nullptr);
        const QRectF whole = label.takeChanges(15, &device).area;
        ASSERT_EQ(label.setCaption(row.changed), host::Status::Ok);
        const qthost::Constituent::Changes changes = label.takeChanges(15, &device);
        EXPECT_EQ(changes.apart, row.glyphs);
        if (row.glyphs) {
            EXPECT_LT(changes.area.width(), whole.width() / 3) << "one glyph's cell";
        }
    }
}

// Clocks that draw the same share one layer; one drawn in other colours has its own, and
// neither shows the other's drawing: on one form, each clock's pixels are its plain frame.
TEST(FastPaths, SharedLayersShowEachClockItsOwnDrawing)
{
    auto time = std::make_shared<qttest::SettableTime>(kMorning);
    qthost::FormWidget form;
    form.setTimeSource(time);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    QString error;
    qthost::ControlWidget* clocks[3];
    for (int i = 0; i < 3; ++i) {
        clocks[i] = form.addControl(loader, QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock%1").arg(i + 1),
                                    QPointF(i * 3060.0, 0), &error);
        ASSERT_TRUE(clocks[i]) << error.toStdString();
        ASSERT_EQ(clocks[i]->put("TimerStart", false), host::Status::Ok);
        clocks[i]->setFocusPolicy(Qt::NoFocus);  // the frames compared show no focus frame
    }
    ASSERT_EQ(clocks[2]->put("MinuteTickColor", QColor(255, 0, 0)), host::Status::Ok);
    ASSERT_EQ(clocks[2]->put("BorderColor", QColor(0, 160, 0)), host::Status::Ok);
    form.resizeInTwips(QSizeF(3 * 3060.0, 2895));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage window = [&] {
        for (int second = 1; second <= 3; ++second) {
            time->set(kMorning.addSecs(second));
            for (qthost::ControlWidget* clock : clocks) tick(*clock);
        }
        return onScreen(form);
    }();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage shown = window.copy(clocks[i]->geometry());
        EXPECT_EQ(differing(shown, plainFrame(*clocks[i], 1)), 0);
        EXPECT_EQ(clocks[i]->cachedLayerOps(), 73u);
    }
    EXPECT_EQ(differing(window.copy(clocks[0]->geometry()), window.copy(clocks[1]->geometry())), 0);
    EXPECT_GT(differing(window.copy(clocks[0]->geometry()), window.copy(clocks[2]->geometry())), 100);
}

}  // namespace
