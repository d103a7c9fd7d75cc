// What one control costs in memory on a form that holds many: the heap a form of COUNT
// painted clocks (or compasses) takes, images among it, less the window's backing store,
// divided by COUNT; beside it the same for plain QPainter widgets drawing the same picture.
// What the controls share (cached layers, glyph masks, fonts, the loaded libraries) is
// counted once, spread over them.
//
//   bench_memory [COUNT]      (default 1000)
//
// prints one line per scene: "SCENE COUNT BYTES_PER_CONTROL". Then what the user sees: the
// peak resident size of a process that shows a form of 401 overlapping clocks (compasses),
// less that of one showing 1, per control ("clock-peak-rss 401 BYTES_PER_CONTROL"), the median
// of five such pairs, and the peak of the process showing 1 in that pair
// ("clock-peak-rss-one 1 BYTES"); each form is shown by this program run again as
// "bench_memory --peak CLASS N", which prints its peak resident size in bytes.

#include <malloc.h>

#include <QProcess>

#include <QApplication>
#include <QBackingStore>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/reference/plain_widgets.h"
#include "bench/scenes/scenes.h"
#include "container/qt/services/timer_hub.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "runtime/server.h"

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The backing store of a shown window: its size at the pixel ratio, four bytes a pixel.
std::size_t backingStoreBytes(const QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    return static_cast<std::size_t>(std::lround(window.width() * ratio) * std::lround(window.height() * ratio) * 4);
}

// Heap per item of a scene that make() builds (and shows) and destroy() takes down again;
// a first small round warms up what is made once per process.
double perItem(int count, const std::function<QWidget*(int count)>& make, const std::function<void()>& destroy)
{
    make(2);
    destroy();
    malloc_trim(0);
    const std::size_t before = heapInUse();
    QWidget* window = make(count);
    const std::size_t after = heapInUse();
    const std::size_t store = backingStoreBytes(*window);
    destroy();
    return (static_cast<double>(after) - static_cast<double>(before) - static_cast<double>(store)) / count;
}

// Shows a form of count controls of progId, each a little right of and below the one
// before, all overlapping, ticks the shared timer twice (when they have timers) and prints the process's peak
// resident size in bytes.
int showOverlapping(const QString& progId, int count)
{
    qthost::TimerHub& hub = qthost::TimerHub::instance();
    hub.hold(true);
    qthost::FormWidget form;
    for (int i = 0; i < count; ++i) {
        QString error;
        if (!form.addControl(scenes::loader(), progId, QStringLiteral("Control%1").arg(i + 1),
                             QPointF((i % 20) * 60.0, (i / 20) * 60.0), &error)) {
            std::fprintf(stderr, "bench_memory: %s\n", qPrintable(error));
            return 1;
        }
    }
    form.resizeInTwips(QSizeF(20 * 60.0 + 3060, 21 * 60.0 + 3060));
    form.show();
    settle();
    for (int round = 0; round < 2 && hub.activeIntervals() > 0; ++round) {
        const long before = hub.rounds();
        hub.fireNow(1000);
        while (hub.rounds() == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
    }
    // The high-water mark of this program's own memory: VmHWM begins again at exec, where
    // getrusage's peak would include the parent's that forked it.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) std::printf("%ld\n", std::stol(line.substr(6)) * 1024L);
    return 0;
}

// How many runs of 401 and of 1 the peak resident size is the median of.
constexpr int kPeakPairs = 5;

// The peak resident size of this program run again to show count controls of progId.
double peakRss(const char* self, const char* progId, int count)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--peak"), QString::fromLatin1(progId), QString::number(count)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        throw std::runtime_error(std::string("showing ") + progId + " failed");
    return child.readAllStandardOutput().trimmed().toDouble();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--peak") {
        int qtArgc = 1;
        auto app = scenes::startQt(qtArgc, argv);
        const int status = showOverlapping(QString::fromLatin1(argv[2]), std::atoi(argv[3]));
        rt::releaseThreadData();
        return status;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (count < 1) {
        std::fprintf(stderr, "usage: bench_memory [COUNT]\n");
        return 2;
    }
    int qtArgc = 1;
    auto app = scenes::startQt(qtArgc, argv);
    try {
        std::unique_ptr<scenes::ClockForm> clocks;
        std::printf("clock-form %d %.0f\n", count,
                    perItem(
                        count, [&](int n) { return (clocks = std::make_unique<scenes::ClockForm>(n, false))->window(); },
                        [&] { clocks.reset(); }));
        std::unique_ptr<scenes::CompassForm> compasses;
        std::printf("compass-form %d %.0f\n", count,
                    perItem(
                        count,
                        [&](int n) { return (compasses = std::make_unique<scenes::CompassForm>(n))->window(); },
                        [&] { compasses.reset(); }));
        std::unique_ptr<QWidget> plain;
        auto plainForm = [&](int n, auto make) {
            plain = std::make_unique<QWidget>();
            const int columns = static_cast<int>(std::ceil(std::sqrt(n)));
            QWidget* first = nullptr;
            for (int i = 0; i < n; ++i) {
                QWidget* w = make(plain.get());
                if (!first) first = w;
                w->move((i % columns) * w->width(), (i / columns) * w->height());
            }
            plain->resize(columns * first->width(), static_cast<int>(std::ceil(n / double(columns))) * first->height());
            plain->show();
            settle();
            return plain.get();
        };
        std::printf("reference-clock-form %d %.0f\n", count,
                    perItem(
                        count,
                        [&](int n) {
                            return plainForm(n, [](QWidget* p) { return new reference::PlainClock(reference::Face::Full, p); });
                        },
                        [&] { plain.reset(); }));
        std::printf("reference-compass-form %d %.0f\n", count,
                    perItem(
                        count,
                        [&](int n) {
                            return plainForm(n, [](QWidget* p) { return new reference::PlainCompass(reference::Face::Full, p); });
                        },
                        [&] { plain.reset(); }));
        // The peak of a process moves by a few pages from run to run: the median of a few
        // pairs, each run of 401 beside its own run of 1.
        for (const auto& [scene, progId] : {std::pair{"clock-peak-rss", "Delvaro.Clock"}, std::pair{"compass-peak-rss", "Sorvent.Bussola"}}) {
            std::vector<std::pair<double, double>> runs;  // (per control, the process showing 1)
            for (int pair = 0; pair < kPeakPairs; ++pair) {
                const double one = peakRss(argv[0], progId, 1), many = peakRss(argv[0], progId, 401);
                runs.emplace_back((many - one) / 400, one);
            }
            std::sort(runs.begin(), runs.end());
            const auto& [perControl, one] = runs[runs.size() / 2];
            std::printf("%s 401 %.0f\n", scene, perControl);
            std::printf("%s-one 1 %.0f\n", scene, one);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_memory: %s\n", e.what());
        return 1;
    }
    rt::releaseThreadData();
    return 0;
}
