#include "container/qt/services/timer_hub.h"

#include "container/qt/services/round_repaints.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>

namespace qthost {

// Ticks land this long after a wall-clock boundary, so that a time read in the tick is
// already past it.
constexpr int kBoundaryMarginMs = 2;

class TimerSubscription {
public:
    TimerSubscription(QPointer<TimerHub> hub, int intervalMs, std::function<void()> tick)
        : hub_(std::move(hub)), intervalMs_(intervalMs), tick_(std::move(tick)) {}
    ~TimerSubscription()
    {
        if (hub_) hub_->unsubscribe(intervalMs_, this);
    }
    TimerSubscription(const TimerSubscription&) = delete;
    TimerSubscription& operator=(const TimerSubscription&) = delete;

    void tick() const { tick_(); }

private:
    QPointer<TimerHub> hub_;
    int intervalMs_;
    std::function<void()> tick_;
};

// One QTimer for all subscribers of an interval, re-armed after every tick.
class TimerHub::Channel {
public:
    Channel(TimerHub* hub, int intervalMs) : hub_(hub), intervalMs_(intervalMs)
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, hub, [this] { fire(); });
    }

    // The QTimer runs while the channel has subscribers.
    void add(const std::shared_ptr<TimerSubscription>& subscription)
    {
        if (subscribers_.empty()) arm();
        subscribers_.push_back(subscription);
    }
    void remove(const TimerSubscription* subscription)
    {
        std::erase_if(subscribers_, [&](const auto& weak) {
            auto strong = weak.lock();
            return !strong || strong.get() == subscription;
        });
        if (subscribers_.empty()) timer_.stop();
    }
    bool empty() const { return subscribers_.empty(); }

    // Holds the QTimer (or starts it again when there are subscribers).
    void hold(bool held)
    {
        if (held) timer_.stop();
        else if (!subscribers_.empty()) arm();
    }

    // The QTimer's timeout at once.
    void fireNow() { timer_.start(0); }

private:
    void fire()
    {
        // Re-arm first: a tick handler may yield and let the next tick through, and it may
        // drop subscriptions (its own among them) or even this channel.
        arm();
        ++hub_->rounds_;
        auto due = subscribers_;
        // The windows repaint once, after every subscriber's tick (round_repaints.h).
        const RoundRepaints repaints(due.size() > 1);
        for (const auto& weak : due) {
            if (auto subscription = weak.lock()) {
                RoundRepaints::tickStarts();
                subscription->tick();
            }
        }
    }

    void arm()
    {
        if (!hub_->held_) timer_.start(delayToNextTick(intervalMs_, QDateTime::currentMSecsSinceEpoch()));
    }

    TimerHub* hub_;
    int intervalMs_;
    QTimer timer_;
    std::vector<std::weak_ptr<TimerSubscription>> subscribers_;
};

TimerHub::TimerHub(QObject* parent) : QObject(parent) {}

TimerHub::~TimerHub() = default;

TimerHub& TimerHub::instance()
{
    // Asked at every repaint of every control: kept, and looked up among the application's
    // children only when there is none yet (a new QCoreApplication).
    static QPointer<TimerHub> known;
    if (known) return *known;
    QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT(app);
    known = app->findChild<TimerHub*>(QString(), Qt::FindDirectChildrenOnly);
    if (!known) known = new TimerHub(app);
    return *known;
}

std::shared_ptr<TimerSubscription> TimerHub::subscribe(int intervalMs, std::function<void()> tick)
{
    auto subscription =
        std::make_shared<TimerSubscription>(QPointer<TimerHub>(this), intervalMs, std::move(tick));
    Channel* shared = channel(intervalMs);
    if (!shared) shared = channels_.emplace_back(intervalMs, std::make_unique<Channel>(this, intervalMs)).second.get();
    shared->add(subscription);
    return subscription;
}

void TimerHub::unsubscribe(int intervalMs, const TimerSubscription* subscription)
{
    // A channel without subscribers stops its QTimer and stays for the next subscriber: it
    // may be inside its own tick right now.
    if (Channel* shared = channel(intervalMs)) shared->remove(subscription);
}

TimerHub::Channel* TimerHub::channel(int intervalMs) const
{
    auto found = std::find_if(channels_.begin(), channels_.end(),
                              [&](const auto& entry) { return entry.first == intervalMs; });
    return found == channels_.end() ? nullptr : found->second.get();
}

void TimerHub::fireNow(int intervalMs)
{
    if (Channel* round = channel(intervalMs)) round->fireNow();
}

void TimerHub::hold(bool held)
{
    held_ = held;
    for (const auto& entry : channels_) entry.second->hold(held);
}

int TimerHub::activeIntervals() const
{
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const auto& entry) { return !entry.second->empty(); }));
}

int TimerHub::delayToNextTick(int intervalMs, qint64 nowMs)
{
    if (intervalMs % 1000 != 0) return intervalMs;
    // Always the boundary after the current one: a tick that fired at or just after its
    // boundary must not be given the same boundary again.
    auto intoInterval = static_cast<int>(nowMs % intervalMs);
    return intervalMs - intoInterval + kBoundaryMarginMs;
}

// --- QtTimer ----------------------------------------------------------------------------

QtTimer::QtTimer(const host::TimerDesign& design, std::function<host::Status()> onTick)
    : interval_(design.interval), enabled_(design.enabled), onTick_(std::move(onTick))
{
    restart();
}

host::Status QtTimer::setInterval(host::Long milliseconds)
{
    if (milliseconds < 0) return host::Status::InvalidPropertyValue;
    interval_ = milliseconds;
    restart();
    return host::Status::Ok;
}

host::Status QtTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_) return host::Status::Ok;
    enabled_ = enabled;
    restart();
    return host::Status::Ok;
}

void QtTimer::restart()
{
    subscription_.reset();
    if (!enabled_ || interval_ <= 0 || !QCoreApplication::instance()) return;
    // The handler's status goes back to the host, which has nobody to tell: a failed tick
    // only ends that tick, and the next one starts afresh.
    auto onTick = onTick_;
    subscription_ = TimerHub::instance().subscribe(interval_, [onTick] { (void)onTick(); });
}

}  // namespace qthost
