// What the Qt container spends on the controls' frames: one clock tick end to end, the same
// frame painted without the cached layer, clocks ticking by the hundred on one form (beside
// as many plain QPainter clocks), and a compass animation step without its pause.

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bench/reference/plain_widgets.h"
#include "bench/scenes/scenes.h"
#include "runtime/server.h"

namespace {

void BM_ClockTick(benchmark::State& state)
{
    scenes::ClockScene scene;
    for (auto _ : state) scene.tick();
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

void BM_ClockFrameWithoutLayer(benchmark::State& state)
{
    scenes::ClockScene scene;
    const qreal ratio = scene.widget().devicePixelRatioF();
    QImage image(scene.widget().size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) scene.paintWithoutLayer(image);
}
BENCHMARK(BM_ClockFrameWithoutLayer)->Unit(benchmark::kMicrosecond);

// One round of the shared timer over a whole form; the rate counter is per clock.
void BM_ClockFormRound(benchmark::State& state)
{
    scenes::ClockForm form(static_cast<int>(state.range(0)), false);
    for (auto _ : state) form.tickAll();
    state.counters["per_clock"] = benchmark::Counter(
        static_cast<double>(state.iterations() * form.count()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClockFormRound)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Seconds of wall time the ticking benchmarks run: CTL_BENCH_SECONDS, 3 when unset.
int tickingSeconds()
{
    const char* seconds = std::getenv("CTL_BENCH_SECONDS");
    const int n = seconds ? std::atoi(seconds) : 0;
    return n > 0 ? n : 3;
}

// The processor time so far of the window system's server, when CTL_BENCH_XSERVER_PID names
// it (scripts/bench.sh under Xvfb); negative otherwise.
double serverSeconds()
{
    static const char* pid = std::getenv("CTL_BENCH_XSERVER_PID");
    if (!pid) return -1;
    std::ifstream stat(std::string("/proc/") + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The fields after the command's name in parentheses: utime and stime are the 12th and
    // 13th of them.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs one second of wall time per iteration and reports the processor time it took per
// second ("cpu_share") and the window system server's ("server_share") when known.
template <class Each>
void tickForSeconds(benchmark::State& state, Each each)
{
    double cpu = 0, wall = 0, server = 0;
    for (auto _ : state) {
        double cpuStart = processSeconds();
        double serverStart = serverSeconds();
        auto wallStart = std::chrono::steady_clock::now();
        runEventLoop(1000);
        cpu += processSeconds() - cpuStart;
        server += serverSeconds() - serverStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        each(state);
    }
    state.counters["cpu_share"] = cpu / wall;
    if (serverSeconds() >= 0) state.counters["server_share"] = server / wall;
}

// The clocks run on their own timers for whole seconds of wall time: each iteration is one
// second of the event loop, and "cpu_share" is the processor time it took per second.
// "ticked" is the share of clocks whose read-out changed in that second (1 when every
// clock ticked).
void BM_ClocksTickingForOneSecond(benchmark::State& state)
{
    scenes::ClockForm form(static_cast<int>(state.range(0)), true);
    // Windows start in the middle of a wall-clock second, so each holds one whole round of
    // ticks (a round that starts at a boundary is over long before the next half second).
    runEventLoop(1500 - static_cast<int>(QDateTime::currentMSecsSinceEpoch() % 1000));
    double ticked = 0;
    auto before = form.readOuts();
    tickForSeconds(state, [&](benchmark::State& st) {
        st.PauseTiming();
        auto after = form.readOuts();
        for (std::size_t i = 0; i < after.size(); ++i) ticked += after[i] != before[i];
        before = std::move(after);
        st.ResumeTiming();
    });
    state.counters["ticked"] = ticked / (static_cast<double>(state.iterations()) * form.count());
}
BENCHMARK(BM_ClocksTickingForOneSecond)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(tickingSeconds())
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The reference: as many plain QPainter clocks with a cached face, each on a QTimer of its
// own, ticking once a second on one window.
void BM_PlainClocksTickingForOneSecond(benchmark::State& state)
{
    QWidget window;
    const int count = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    std::vector<std::unique_ptr<QTimer>> timers;
    for (int i = 0; i < count; ++i) {
        auto* clock = new reference::PlainClock(reference::Face::Cached, &window);
        clock->move((i % columns) * clock->width(), (i / columns) * clock->height());
        auto& timer = timers.emplace_back(std::make_unique<QTimer>());
        QObject::connect(timer.get(), &QTimer::timeout, clock, &reference::PlainClock::step);
        timer->start(1000);
    }
    window.resize(columns * 204, static_cast<int>(std::ceil(count / double(columns))) * 193);
    window.show();
    runEventLoop(1500);
    tickForSeconds(state, [](benchmark::State&) {});
}
BENCHMARK(BM_PlainClocksTickingForOneSecond)
    ->Arg(1000)
    ->Iterations(tickingSeconds())
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_CompassStepWithoutPause(benchmark::State& state)
{
    scenes::CompassScene scene;
    for (auto _ : state) scene.animate();
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations() * scenes::CompassScene::kSteps),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompassStepWithoutPause)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    auto app = scenes::startQt(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The clocks' shared menu form lives in this thread's data; it goes before Qt does.
    rt::releaseThreadData();
    return 0;
}
