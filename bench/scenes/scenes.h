#pragma once
// What the container benchmarks and the instruction counter measure: real controls created
// through the loader from the registry the build writes, sited in real Qt widgets on Qt's
// offscreen platform, painting into the widgets' backing stores with antialiasing.

#include <QApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "host/site.h"
#include "runtime/loader.h"

namespace scenes {

// The QApplication on the offscreen platform, with the C locale for date texts. Create it
// first, before any other Qt object.
std::unique_ptr<QApplication> startQt(int& argc, char** argv);

// The loader over the registry beside ctlhost in the build folder.
rt::Loader& loader();

// A local time that moves on by one second at each step(), from 10:08:15 on 18 December
// 2026, so that every tick moves the second hand as the real clock does.
class SteppedTime final : public host::TimeSource {
public:
    host::Single secondsSinceMidnight() override;
    host::Date now() override;
    void step() { ++seconds_; }

private:
    int seconds_ = 10 * 3600 + 8 * 60 + 15;
};

// Resolves a member's dispatch id once, so that a tick pays for the call and not the lookup.
host::DispId idOf(rt::Dispatch& dispatch, host::StringView name);

// One clock at its design size in a window of its own.
class ClockScene {
public:
    ClockScene();
    ~ClockScene();

    // One tick on the real timer path: a round of the shared one-second timer runs the
    // clock's Timer1_Timer, in which GetTime reads the time and places the hands, PrintClock
    // draws the whole dial into the display list, and DoEvents lets Qt replay it into the
    // widget's backing store (the repaint the drawing asked for).
    void tick();

    qthost::ControlWidget& widget() { return *widget_; }
    // The same frame painted in full with no cached layer, into an image of the widget's
    // size: what a plain QPainter redraw of these primitives costs.
    void paintWithoutLayer(QImage& image) const;

private:
    std::shared_ptr<SteppedTime> time_;
    std::unique_ptr<qthost::ControlWidget> widget_;
};

// The sample form (widgets/sample_form.h): its clock with the zone caption and the read-out
// on, ticking on the real timer path as ClockScene's does, beside the compass.
class SampleClockScene {
public:
    SampleClockScene();
    ~SampleClockScene();
    void tick();

private:
    std::shared_ptr<SteppedTime> time_;
    std::unique_ptr<qthost::FormWidget> form_;
};

// A form with count clocks at their design size in a grid, in one window. Every clock's
// timer runs on the shared one-second timer: with ticking, at the wall clock's seconds;
// without, the shared timer is held and tickAll() runs its rounds.
class ClockForm {
public:
    ClockForm(int count, bool ticking);
    ~ClockForm();

    // One round of the shared timer: each clock's Timer1_Timer in turn.
    void tickAll();
    int count() const { return static_cast<int>(clocks_.size()); }
    // Each clock's digital read-out, which changes at every tick: comparing two of them
    // tells how many clocks ticked in between.
    std::vector<host::String> readOuts() const;
    QWidget* window() const { return form_.get(); }

private:
    std::shared_ptr<SteppedTime> time_;
    std::unique_ptr<qthost::FormWidget> form_;
    std::vector<qthost::ControlWidget*> clocks_;
};

// A form with count compasses in a grid, in one window, each of which has drawn its dial and
// turned its needle a few degrees.
class CompassForm {
public:
    explicit CompassForm(int count);
    ~CompassForm();
    QWidget* window() const { return form_.get(); }

private:
    std::unique_ptr<qthost::FormWidget> form_;
};

// A compass at its design size whose animation turns the needle from 0 to 359 degrees
// with no pause: the dial drawing, then 360 steps of five line moves, the angle caption
// and a DoEvents in which Qt repaints the widget.
class CompassScene {
public:
    static constexpr int kSteps = 360;
    CompassScene();
    ~CompassScene();
    void animate();

private:
    std::unique_ptr<qthost::ControlWidget> widget_;
    host::DispId draw_ = 0;
};

}  // namespace scenes
