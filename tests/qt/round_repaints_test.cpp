// A round of the shared timer repaints each window a few times for all its controls that
// ticked, not once per control, and what it shows is each clock's plain frame.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "container/qt/services/constituents.h"
#include "container/qt/services/replay.h"
#include "container/qt/services/round_repaints.h"
#include "container/qt/services/timer_hub.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qttest::kMorning;

// The update requests that reach a window (Qt's repaint manager repaints and flushes the
// window for each).
class RequestCounter final : public QObject {
public:
    explicit RequestCounter(QWidget& window) { window.installEventFilter(this); }
    int requests = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) ++requests;
        return false;
    }
};

QImage plainFrame(const qthost::ControlWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QPalette palette = widget.palette();
    const qthost::ReplayTarget target{widget.twipsPerPixel(), widget.size(), 1, &palette};
    qthost::paintOps(painter, widget.displayList(), target);
    for (const qthost::QtLabel* label : widget.labels()) label->paint(painter, target.twipsPerPixel, palette);
    for (const qthost::QtLine* line : widget.lines()) line->paint(painter, target.twipsPerPixel, palette);
    return image;
}

TEST(RoundRepaints, ARoundRepaintsTheWindowInBatchesNotOncePerClock)
{
    constexpr int kClocks = 40, kColumns = 8;
    qthost::TimerHub& hub = qthost::TimerHub::instance();
    hub.hold(true);
    auto time = std::make_shared<qttest::SettableTime>(kMorning);
    qthost::FormWidget form;
    form.setTimeSource(time);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    std::vector<qthost::ControlWidget*> clocks;
    for (int i = 0; i < kClocks; ++i) {
        QString error;
        auto* clock = form.addControl(loader, QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock%1").arg(i + 1),
                                      QPointF((i % kColumns) * 3060.0, (i / kColumns) * 2895.0), &error);
        ASSERT_TRUE(clock) << error.toStdString();
        clock->setFocusPolicy(Qt::NoFocus);  // the frames compared show no focus frame
        clocks.push_back(clock);
    }
    form.resizeInTwips(QSizeF(kColumns * 3060.0, kClocks / kColumns * 2895.0));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    qttest::settle();

    RequestCounter counter(form);
    for (int second = 1; second <= 3; ++second) {
        SCOPED_TRACE(second);
        time->set(kMorning.addSecs(second));
        const auto readOut = clocks.back()->label(QStringLiteral("lblClockDigit"))->caption();
        counter.requests = 0;
        const long before = hub.rounds();
        hub.fireNow(1000);
        while (hub.rounds() == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        qttest::settle();
        EXPECT_NE(clocks.back()->label(QStringLiteral("lblClockDigit"))->caption(), readOut) << "the clocks ticked";
        // Every clock yielded in its tick; the window repainted for them in a few batches.
        EXPECT_GE(counter.requests, 1);
        EXPECT_LE(counter.requests, kClocks / 8);
    }
    const QImage window = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < kClocks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.copy(clocks[i]->geometry()), plainFrame(*clocks[i]));
    }
    hub.hold(false);
}

// Outside a round nothing waits; inside one a window's repaint waits for the round's end,
// unless a control yields again in its tick: it is animating, and its frames show at once.
TEST(RoundRepaints, AControlThatYieldsAgainInItsTickShowsItsFrames)
{
    QWidget window;
    window.resize(50, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    qttest::settle();
    RequestCounter counter(window);
    auto yieldOnce = [&] {
        qthost::RoundRepaints::yielding(&window);
        window.update();
        QCoreApplication::processEvents();
    };
    yieldOnce();
    EXPECT_EQ(counter.requests, 1) << "no round: the repaint goes through";
    {
        const qthost::RoundRepaints round(true);
        qthost::RoundRepaints::tickStarts();
        yieldOnce();
        EXPECT_EQ(counter.requests, 1) << "a tick's first yield: the repaint waits";
        yieldOnce();
        EXPECT_EQ(counter.requests, 3) << "its second: the one that waited, then its own";
        yieldOnce();
        EXPECT_EQ(counter.requests, 4);
        qthost::RoundRepaints::tickStarts();
        yieldOnce();
        EXPECT_EQ(counter.requests, 4) << "the next tick's first yield waits again";
    }
    EXPECT_EQ(counter.requests, 5) << "the round's end repaints";
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.requests, 5);
}

}  // namespace
