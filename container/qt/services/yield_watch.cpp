#include "container/qt/services/yield_watch.h"

#include <QCoreApplication>
#include <QEvent>

namespace qthost {
namespace {

// Counts the Quit events the application receives, from an event filter on it that lives
// as long as the application.
class QuitCounter final : public QObject {
public:
    explicit QuitCounter(QCoreApplication* app) : QObject(app) { app->installEventFilter(this); }

    static std::uint64_t count()
    {
        static QPointer<QuitCounter> counter;
        if (!counter && QCoreApplication::instance()) counter = new QuitCounter(QCoreApplication::instance());
        return quits_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Quit) ++quits_;
        return false;
    }

private:
    static inline std::uint64_t quits_ = 0;
};

bool windowShown(const QWidget* widget) { return widget && widget->window()->isVisible(); }

}  // namespace

YieldWatch::YieldWatch(const QWidget* widget)
    : widget_(widget), watched_(widget != nullptr), shown_(windowShown(widget)), quits_(QuitCounter::count())
{
}

bool YieldWatch::ended() const
{
    if (QuitCounter::count() != quits_) return true;
    if (watched_ && !widget_) return true;
    return shown_ && !windowShown(widget_);
}

}  // namespace qthost
