#pragma once
// What ends a control's work in progress while it yields to Qt's event loop: the
// application asked to quit (Qt's Quit event, which QCoreApplication::quit() and closing the
// last window send), or the window the control is shown in closed or hidden. A control
// busy in an animation or a handler then gets a failing yield and ends, so that closing a
// window or quitting takes effect at once rather than when the work is done.

#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace qthost {

class YieldWatch {
public:
    // Watches one yield of a control shown in widget (null: a control in no widget).
    explicit YieldWatch(const QWidget* widget);

    // Whether, since the watch began, the application received a request to quit, or the
    // widget's window, shown then, no longer is (or the widget went).
    bool ended() const;

private:
    QPointer<const QWidget> widget_;
    bool watched_ = false;
    bool shown_ = false;
    std::uint64_t quits_ = 0;
};

}  // namespace qthost
