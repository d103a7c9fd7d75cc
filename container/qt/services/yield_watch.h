#pragma once
// What ends a control's work in progress while it yields to Qt's event loop: the
// application is quitting (from its Quit event, which QCoreApplication::quit() and closing
// the last window send, or an accepted Close sent to the application, until its own loop
// runs again), or the window the control is shown in closed or hid during the yield. A control busy in an animation or a handler then gets
// a failing yield and ends, so that closing a window or quitting takes effect at once
// rather than when the work is done.

#include <QPointer>
#include <QWidget>

namespace qthost {

class YieldWatch {
public:
    // Watches one yield of a control shown in widget (null: a control in no widget).
    explicit YieldWatch(const QWidget* widget);
    ~YieldWatch();
    YieldWatch(const YieldWatch&) = delete;
    YieldWatch& operator=(const YieldWatch&) = delete;

    // Whether the application is quitting, or the widget's window, shown when the watch
    // began, no longer is (or the widget went).
    bool ended() const;

private:
    QPointer<const QWidget> widget_;
    bool watched_ = false;
    bool shown_ = false;
};

}  // namespace qthost
