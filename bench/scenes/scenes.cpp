#include "bench/scenes/scenes.h"

#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "container/qt/services/application.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/replay.h"
#include "container/qt/services/timer_hub.h"
#include "container/qt/widgets/sample_form.h"
#include "host/dates.h"
#include "runtime/client.h"

namespace scenes {
namespace {

void require(bool ok, const QString& what, const QString& error = {})
{
    if (!ok) throw std::runtime_error((what + (error.isEmpty() ? "" : ": " + error)).toStdString());
}

void require(host::Status status, const char* what)
{
    if (host::failed(status)) throw std::runtime_error(std::string(what) + " failed with " + rt::statusText(status));
}

// Lets the first frames build what later frames reuse (the cached layer, glyph caches).
void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void invoke(rt::Dispatch& dispatch, host::DispId id, const char* what)
{
    require(rt::call(dispatch, id), what);
}

// A round of the shared one-second timer as at a second's boundary: its QTimer's timeout
// runs every clock's Timer1_Timer, with their DoEvents nested in it; then the event loop
// finishes what they asked for (the repaint of what they drew).
void runTimerRound()
{
    qthost::TimerHub& hub = qthost::TimerHub::instance();
    const long before = hub.rounds();
    hub.fireNow(1000);
    while (hub.rounds() == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

}  // namespace

std::unique_ptr<QApplication> startQt(int& argc, char** argv)
{
    qthost::useOffscreenPlatform();
    auto app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale::c());
    return app;
}

rt::Loader& loader()
{
    static rt::Loader loader({CTL_BUNDLED_REGISTRY});
    return loader;
}

host::Single SteppedTime::secondsSinceMidnight() { return static_cast<host::Single>(seconds_); }

host::Date SteppedTime::now()
{
    static const std::int64_t day = host::dayNumber({2026, 12, 18});
    return host::makeDate(day, host::Seconds{seconds_});
}

host::DispId idOf(rt::Dispatch& dispatch, host::StringView name)
{
    host::DispId id = 0;
    require(dispatch.idOfName(name, id), "looking up a member");
    return id;
}

// --- one clock --------------------------------------------------------------------------

ClockScene::ClockScene() : time_(std::make_shared<SteppedTime>()), widget_(std::make_unique<qthost::ControlWidget>())
{
    // The clock's own timer ticks on the shared one-second timer; the scene runs its rounds
    // itself, so that no wall-clock tick lands among the measured ones (under callgrind a
    // second is short).
    qthost::TimerHub::instance().hold(true);
    widget_->setTimeSource(time_);
    QString error;
    require(widget_->create(loader(), QStringLiteral("Delvaro.Clock"), &error), "creating a clock", error);
    widget_->show();
    settle();
    // A minute of ticks first: a clock that has run that long has met every glyph of its
    // read-out at the sub-pixel positions the seconds put it at, so the measured ticks are
    // those of a clock in steady use rather than its first second.
    for (int i = 0; i < 60; ++i) tick();
    require(widget_->cachedLayerOps() > 0, "the clock's frames share no cached layer");
}

ClockScene::~ClockScene() = default;

void ClockScene::tick()
{
    time_->step();
    runTimerRound();
}

void ClockScene::paintWithoutLayer(QImage& image) const
{
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPalette palette = widget_->palette();
    qthost::ReplayTarget target{widget_->twipsPerPixel(), widget_->size(), image.devicePixelRatio(), &palette};
    qthost::paintOps(painter, widget_->displayList(), target);
}

// --- the sample form's clock ---------------------------------------------------------------

SampleClockScene::SampleClockScene() : time_(std::make_shared<SteppedTime>()), form_(std::make_unique<qthost::FormWidget>())
{
    qthost::TimerHub::instance().hold(true);
    form_->setTimeSource(time_);
    QString error;
    require(qthost::buildSampleForm(*form_, loader(), false, &error), "building the sample form", error);
    form_->show();
    settle();
    for (int i = 0; i < 60; ++i) tick();  // as ClockScene: a clock that has run a minute
}

SampleClockScene::~SampleClockScene() = default;

void SampleClockScene::tick()
{
    time_->step();
    runTimerRound();
}

// --- a form of clocks -------------------------------------------------------------------

ClockForm::ClockForm(int count, bool ticking) : form_(std::make_unique<qthost::FormWidget>())
{
    // Without ticking the scene runs the shared timer's rounds itself.
    qthost::TimerHub::instance().hold(!ticking);
    if (!ticking) {
        time_ = std::make_shared<SteppedTime>();
        form_->setTimeSource(time_);
    }
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const double width = 3060, height = 2895;  // the clock's design size
    for (int i = 0; i < count; ++i) {
        QString error;
        auto* clock = form_->addControl(loader(), QStringLiteral("Delvaro.Clock"),
                                        QStringLiteral("Clock%1").arg(i + 1),
                                        QPointF((i % columns) * width, (i / columns) * height), &error);
        require(clock != nullptr, "placing a clock on the form", error);
        clocks_.push_back(clock);
    }
    form_->resizeInTwips(QSizeF(columns * width, std::ceil(count / double(columns)) * height));
    form_->show();
    settle();
    if (!ticking)
        for (int i = 0; i < 3; ++i) tickAll();
    settle();
}

ClockForm::~ClockForm() = default;

void ClockForm::tickAll()
{
    time_->step();
    runTimerRound();
}

std::vector<host::String> ClockForm::readOuts() const
{
    std::vector<host::String> texts;
    for (auto* clock : clocks_) texts.push_back(clock->label(QStringLiteral("lblClockDigit"))->caption());
    return texts;
}

// --- a form of compasses -------------------------------------------------------------------

CompassForm::CompassForm(int count) : form_(std::make_unique<qthost::FormWidget>())
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const double side = 2700;  // the compass's design width, which it keeps square
    std::vector<qthost::ControlWidget*> compasses;
    for (int i = 0; i < count; ++i) {
        QString error;
        auto* compass = form_->addControl(loader(), QStringLiteral("Sorvent.Bussola"),
                                          QStringLiteral("Bussola%1").arg(i + 1),
                                          QPointF((i % columns) * side, (i / columns) * side), &error);
        require(compass != nullptr, "placing a compass on the form", error);
        require(compass->put(QStringLiteral("ImpostaAnglo"), 5), "setting the angle");
        require(compass->put(QStringLiteral("Delay"), -1), "setting the pause");
        compasses.push_back(compass);
    }
    form_->resizeInTwips(QSizeF(columns * side, std::ceil(count / double(columns)) * side));
    form_->show();
    settle();
    const host::DispId draw = idOf(*compasses.front()->dispatch(), u"DisegnaLancetta");
    for (auto* compass : compasses) invoke(*compass->dispatch(), draw, "DisegnaLancetta");
    settle();
}

CompassForm::~CompassForm() = default;

// --- a compass --------------------------------------------------------------------------

CompassScene::CompassScene() : widget_(std::make_unique<qthost::ControlWidget>())
{
    QString error;
    require(widget_->create(loader(), QStringLiteral("Sorvent.Bussola"), &error), "creating a compass", error);
    require(widget_->put(QStringLiteral("ImpostaAnglo"), kSteps - 1), "setting the angle");
    // A negative pause counts nothing out: each step is the step alone.
    require(widget_->put(QStringLiteral("Delay"), -1), "setting the pause");
    draw_ = idOf(*widget_->dispatch(), u"DisegnaLancetta");
    widget_->show();
    settle();
    animate();
}

CompassScene::~CompassScene() = default;

void CompassScene::animate() { invoke(*widget_->dispatch(), draw_, "DisegnaLancetta"); }

}  // namespace scenes
