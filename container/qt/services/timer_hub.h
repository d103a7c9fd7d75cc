#pragma once
// Timers of the Qt host. Every enabled timer of one interval, on any control, ticks from one
// shared QTimer. Intervals of whole seconds tick just after the wall-clock boundary of
// their interval, so a clock that reads the time at each one-second tick sees every second
// exactly once.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "host/constituents.h"
#include "host/design.h"

namespace qthost {

// A subscription to the shared timer of one interval; dropping it stops the ticks.
class TimerSubscription;

class TimerHub final : public QObject {
    Q_OBJECT
public:
    // The hub of the application (a child of the QCoreApplication, which must exist).
    static TimerHub& instance();

    // tick runs every intervalMs (> 0) milliseconds until the returned handle is dropped.
    std::shared_ptr<TimerSubscription> subscribe(int intervalMs, std::function<void()> tick);

    // How many shared QTimers run now (one per interval in use).
    int activeIntervals() const;

    // For benchmarks and tests that drive time themselves: hold(true) keeps the shared
    // QTimers from arming themselves (subscriptions stay); fireNow() then starts the QTimer
    // of an interval at once, and its timeout runs the round from the event loop as at a
    // second's boundary. rounds() counts the rounds run so far.
    void hold(bool held);
    void fireNow(int intervalMs);
    long rounds() const { return rounds_; }

    // Milliseconds from nowMs (since the epoch) to the next tick of an interval: just past
    // the next whole multiple of it for whole seconds, the interval itself otherwise.
    static int delayToNextTick(int intervalMs, qint64 nowMs);

    ~TimerHub() override;

private:
    explicit TimerHub(QObject* parent);
    class Channel;
    friend class TimerSubscription;
    void unsubscribe(int intervalMs, const TimerSubscription* subscription);

    Channel* channel(int intervalMs) const;

    std::vector<std::pair<int, std::unique_ptr<Channel>>> channels_;
    bool held_ = false;
    long rounds_ = 0;
};

// host::Timer on the hub: Interval and Enabled as a control sets them.
class QtTimer final : public host::Timer {
public:
    QtTimer(const host::TimerDesign& design, std::function<host::Status()> onTick);

    host::Long interval() const override { return interval_; }
    // InvalidPropertyValue below 0; 0 stops the ticks while keeping Enabled.
    host::Status setInterval(host::Long milliseconds) override;
    bool enabled() const override { return enabled_; }
    host::Status setEnabled(bool enabled) override;

private:
    void restart();

    host::Long interval_;
    bool enabled_;
    std::function<host::Status()> onTick_;
    std::shared_ptr<TimerSubscription> subscription_;
};

}  // namespace qthost
