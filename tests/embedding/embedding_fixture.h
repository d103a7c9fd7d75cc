#pragma once
// Helpers for the tests of controls embedded as applications embed them: in main windows,
// layouts and containers, driven by the real event loop.

#include <QImage>
#include <QWidget>
#include <functional>

#include "container/qt/widgets/control_widget.h"

namespace embedtest {

// A compass at heading degrees with pause delay per step, laid out at once.
void setHeading(qthost::ControlWidget& compass, int degrees, int delay);

// A compass of size at heading degrees, drawn from scratch: what any compass of that size
// shows once its needle has reached that heading.
QImage freshCompass(QSize size, int degrees);

// Runs the event loop until done() holds or a minute passed; whether it held.
bool runUntil(const std::function<bool()>& done);

// The caption of the compass's Label1, as UTF-8.
std::string headingCaption(const qthost::ControlWidget& compass);

// How deep the stack is at the caller, below the deepest point first seen by this tracker.
class StackDepth {
public:
    void sample();
    std::size_t deepest() const { return top_ && low_ ? top_ - low_ : 0; }

private:
    std::uintptr_t top_ = 0;
    std::uintptr_t low_ = 0;
};

}  // namespace embedtest
