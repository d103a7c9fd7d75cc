#include "container/qt/services/yield_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

namespace qthost {
namespace {

// Whether the application is quitting: from its Quit event until its own event loop runs
// again with no control's yield on the stack, or has returned. Work that starts in between (a form still
// being loaded starts another animation) ends at its first yield too; if the quit was
// refused (a window would not close), the application goes on as before.
class QuitState final : public QObject {
public:
    static QuitState& instance()
    {
        // One for each application, a child of it, watching its events.
        static QPointer<QuitState> state;
        if (!state || state->parent() != QCoreApplication::instance()) state = new QuitState(QCoreApplication::instance());
        return *state;
    }

    bool quitting() const { return quitting_; }
    void enterYield() { ++yields_; }
    void leaveYield() { --yields_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A Quit with no loop of the application's running quits nothing (one that closing
        // the last window posted may arrive after the loop returned).
        if (watched == parent() && event->type() == QEvent::Quit && QThread::currentThread()->loopLevel() > 0)
            startQuitting();
        // Qt Designer asks the application to close (a Close event to it) and quits only
        // when that is accepted; before its loop runs (while it loads the forms named on its
        // command line) the quit does nothing. So an accepted Close ends the work in progress
        // too: the event is delivered here, then its answer read.
        if (watched == parent() && event->type() == QEvent::Close && !delivering_) {
            delivering_ = true;
            QCoreApplication::sendEvent(watched, event);
            delivering_ = false;
            if (event->isAccepted()) startQuitting();
            return true;
        }
        return false;
    }

private:
    explicit QuitState(QCoreApplication* app) : QObject(app)
    {
        if (!app) return;
        app->installEventFilter(this);
        // The loop that quit has returned: what runs after it is new work.
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { quitting_ = false; });
    }

    void startQuitting()
    {
        quitting_ = true;
        endWhenNoYieldIsOnTheStack();
    }

    void endWhenNoYieldIsOnTheStack()
    {
        QTimer::singleShot(0, this, [this] {
            if (yields_ == 0) quitting_ = false;
            else endWhenNoYieldIsOnTheStack();
        });
    }

    bool quitting_ = false;
    bool delivering_ = false;  // a Close to the application, passed on by the filter
    int yields_ = 0;
};

bool windowShown(const QWidget* widget) { return widget && widget->window()->isVisible(); }

}  // namespace

YieldWatch::YieldWatch(const QWidget* widget, const QWindow* window)
    : widget_(widget),
      window_(window),
      watched_(widget != nullptr),
      shown_(windowShown(widget)),
      windowWatched_(window != nullptr),
      windowShown_(window && window->isVisible())
{
    QuitState::instance().enterYield();
}

YieldWatch::~YieldWatch() { QuitState::instance().leaveYield(); }

bool YieldWatch::ended() const
{
    if (QuitState::instance().quitting()) return true;
    if ((watched_ && !widget_) || (windowWatched_ && !window_)) return true;
    return (shown_ && !windowShown(widget_)) || (windowShown_ && !window_->isVisible());
}

}  // namespace qthost
