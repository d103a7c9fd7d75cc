#pragma once
// What ends a control's work in progress while it yields to Qt's event loop: the
// application is quitting (from its Quit event, which QCoreApplication::quit() and closing
// the last window send, or an accepted Close sent to the application, until its own loop
// runs again), or the window the control is shown in (a widget's, or a Qt Quick item's) closed
// or hid during the yield. A control busy in an animation or a handler then gets
// a failing yield and ends, so that closing a window or quitting takes effect at once
// rather than when the work is done.

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qthost {

class YieldWatch {
public:
    // Watches one yield of a control shown in widget, or in a window of its own host's (a Qt
    // Quick item's); null for neither.
    explicit YieldWatch(const QWidget* widget, const QWindow* window = nullptr);
    ~YieldWatch();
    YieldWatch(const YieldWatch&) = delete;
    YieldWatch& operator=(const YieldWatch&) = delete;

    // Whether the application is quitting, or the widget's window or the window, shown when
    // the watch began, no longer is (or the widget or the window went).
    bool ended() const;

private:
    QPointer<const QWidget> widget_;
    QPointer<const QWindow> window_;
    bool watched_ = false;
    bool shown_ = false;
    bool windowWatched_ = false;
    bool windowShown_ = false;
};

}  // namespace qthost
