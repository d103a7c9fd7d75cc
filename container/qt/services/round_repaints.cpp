#include "container/qt/services/round_repaints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace qthost {
namespace {

// Ticks whose repaints one window repaint takes at most. Qt's repaint manager unites the
// dirty regions of all the widgets it repaints at once, each union as long as the region so
// far: one repaint for a thousand ticked clocks costs 2.3 times their thousand repaints, one
// for each 16 of them 3 % more (docs/performance.md).
constexpr int kTicksPerRepaint = 16;

// Watches the windows whose controls yielded in this round, and keeps their update
// requests (Qt's repaint manager posts one and then waits for it) until the round ends.
class Hold final : public QObject {
public:
    static Hold& instance()
    {
        static QPointer<Hold> hold;
        if (!hold || hold->parent() != QCoreApplication::instance()) hold = new Hold(QCoreApplication::instance());
        return *hold;
    }

    void begin() { ++depth_; }
    void end()
    {
        if (--depth_ == 0) release();
    }
    void tickStarts()
    {
        yieldsInTick_ = 0;
        through_ = false;
    }
    void yielding(const QWidget* widget)
    {
        if (depth_ == 0 || through_) return;
        if (++yieldsInTick_ > 1) {
            through_ = true;
            release();
            return;
        }
        QWidget* window = widget ? const_cast<QWidget*>(widget->window()) : nullptr;
        if (!window) return;
        if (++heldTicks_ >= kTicksPerRepaint) {
            heldTicks_ = 0;
            release();
        }
        if (find(window)) return;
        watched_.push_back({window, false});
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || depth_ == 0 || through_) return false;
        Watched* window = find(watched);
        if (!window) return false;
        window->held = true;
        return true;
    }

private:
    explicit Hold(QObject* parent) : QObject(parent) {}

    struct Watched {
        QPointer<QWidget> window;
        bool held;
    };

    Watched* find(const QObject* window)
    {
        auto known = std::find_if(watched_.begin(), watched_.end(),
                                  [&](const Watched& w) { return w.window == window; });
        return known == watched_.end() ? nullptr : &*known;
    }

    // Each window whose update request was held gets it now: the window repaints what its
    // controls asked for and flushes it to the window system.
    void release()
    {
        for (const Watched& watched : watched_) {
            if (!watched.window) continue;
            watched.window->removeEventFilter(this);
            if (!watched.held) continue;
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(watched.window, &request);
        }
        watched_.clear();
    }

    int depth_ = 0;
    int yieldsInTick_ = 0;
    int heldTicks_ = 0;
    bool through_ = false;
    std::vector<Watched> watched_;
};

}  // namespace

RoundRepaints::RoundRepaints(bool active) : active_(active)
{
    if (active_) Hold::instance().begin();
}
RoundRepaints::~RoundRepaints()
{
    if (active_) Hold::instance().end();
}
void RoundRepaints::tickStarts() { Hold::instance().tickStarts(); }
void RoundRepaints::yielding(const QWidget* widget) { Hold::instance().yielding(widget); }

}  // namespace qthost
