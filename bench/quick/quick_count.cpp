// The Qt Quick host's frames under callgrind, beside a plain QQuickPaintedItem clock of the
// same drawing (bench/reference's PlainClock painted into the item), as bench_instructions
// counts the widget host's: callgrind collects only around the measured repeats.
//
//   bench_quick SCENE REPEATS      prints "SCENE REPEATS UNITS"
//
// Everything renders with Qt Quick's software backend on the offscreen platform; a tick is
// a round of the shared one-second timer (or the plain item's step) and the frame the window
// then renders.

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "bench/instructions/counted_scene.h"
#include "bench/reference/plain_widgets.h"
#include "bench/scenes/scenes.h"
#include "container/qt/services/timer_hub.h"
#include "container/quick/control_item.h"

namespace {

using counted::measure;
using counted::Scene;

// The plain reference: PlainClock's drawing (its face cached) in a painted item.
class PlainClockItem final : public QQuickPaintedItem {
public:
    explicit PlainClockItem(QQuickItem* parent) : QQuickPaintedItem(parent), clock_(reference::Face::Cached)
    {
        setOpaquePainting(true);
    }
    void step()
    {
        clock_.step();
        update();
    }
    void paint(QPainter* painter) override
    {
        if (clock_.size() != size().toSize()) clock_.resize(size().toSize());
        clock_.paintFrame(*painter);
    }

private:
    reference::PlainClock clock_;
};

// A window of count items of size, in a square grid, shown.
class Window {
public:
    Window(int count, QSize size, const std::function<QQuickItem*(QQuickItem* parent)>& make)
    {
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        window_.resize(columns * size.width(), ((count + columns - 1) / columns) * size.height());
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = make(window_.contentItem());
            item->setPosition(QPointF((i % columns) * size.width(), (i / columns) * size.height()));
            item->setSize(size);
            items_.push_back(item);
        }
        QObject::connect(&window_, &QQuickWindow::frameSwapped, [this] { ++frames_; });
        window_.show();
        for (int i = 0; i < 3; ++i) nextFrame();
    }
    // Runs the event loop until the window has rendered another frame.
    void nextFrame()
    {
        const long before = frames_;
        window_.update();
        while (frames_ == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const std::vector<QQuickItem*>& items() const { return items_; }

private:
    QQuickWindow window_;
    std::vector<QQuickItem*> items_;
    long frames_ = 0;
};

// count clocks of the Quick host ticking on the shared timer, its rounds run here.
void measureClocks(int count, QSize size, int repeats, int warmUp)
{
    qthost::TimerHub& hub = qthost::TimerHub::instance();
    hub.hold(true);
    auto time = std::make_shared<scenes::SteppedTime>();
    Window window(count, size, [&](QQuickItem* parent) {
        auto* item = new quickhost::ControlItem(parent);
        item->setTimeSource(time);
        item->setProgId(QStringLiteral("Delvaro.Clock"));
        if (!item->isLoaded()) throw std::runtime_error("cannot create a clock");
        return item;
    });
    auto tick = [&] {
        time->step();
        const long before = hub.rounds();
        hub.fireNow(1000);
        while (hub.rounds() == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.nextFrame();
    };
    for (int i = 0; i < warmUp; ++i) tick();  // one clock: a minute first, as the widget scene does
    measure(repeats, tick);
}

void measurePlain(int count, QSize size, int repeats, int warmUp)
{
    Window window(count, size, [](QQuickItem* parent) { return new PlainClockItem(parent); });
    auto tick = [&] {
        for (QQuickItem* item : window.items()) static_cast<PlainClockItem*>(item)->step();
        window.nextFrame();
    };
    for (int i = 0; i < warmUp; ++i) tick();
    measure(repeats, tick);
}

// One clock at the clock's design size; a thousand at a third of it, in one window.
const QSize kClock(204, 193);
const QSize kSmallClock(68, 64);

const Scene kScenes[] = {
    {"quick-clock-tick", "a tick of one clock item, rendered", 1, [](int r) { measureClocks(1, kClock, r, 60); }},
    {"quick-clock-1000", "a round of ticks of 1000 clock items in one window, rendered", 1000,
     [](int r) { measureClocks(1000, kSmallClock, r, 3); }},
    {"reference-quick-clock", "plain QQuickPaintedItem: a clock frame over its cached face, rendered", 1,
     [](int r) { measurePlain(1, kClock, r, 60); }},
    {"reference-quick-clock-1000", "plain QQuickPaintedItem: 1000 clocks stepped in one window, rendered", 1000,
     [](int r) { measurePlain(1000, kSmallClock, r, 3); }},
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QUICK_BACKEND", "software", 0);
    return counted::runScene("bench_quick", kScenes, argc, argv);
}
