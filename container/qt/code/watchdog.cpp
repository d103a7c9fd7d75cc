/*
 * Limits the time and memory of calls into the engine from a second thread. A Running sets the
 * deadline and wakes the thread, which interrupts the engine when a limit is passed; stop() then
 * says which, and closing the Running clears the interrupt. Shared state is guarded by mutex_.
 */
#include "container/qt/code/watchdog.h"

#include <QJSEngine>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace qthost {

namespace {
// How often the watchdog looks at the memory while code runs.
constexpr auto kMemoryPoll = std::chrono::milliseconds(5);
}  // namespace

Watchdog::Watchdog(QJSEngine& engine, std::chrono::milliseconds limit, std::size_t memoryBudget)
    : engine_(engine), limit_(limit), memoryBudget_(memoryBudget), thread_([this] { watch(); })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the thread cannot miss the wake-up between testing the flag and
        // going to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// The resident set of this process, from /proc/self/statm (0 where it cannot be read).
std::size_t Watchdog::residentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    // With 0 as the reading the memory test cannot fire, and the time limit works alone.
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

void Watchdog::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!deadline_) {
            changed_.wait(lock);
        } else if (bool late = Clock::now() >= *deadline_;
                   !late && residentBytes() < residentAtStart_ + memoryBudget_) {
            // Sleeps 5 ms, or less if the deadline is nearer.
            changed_.wait_until(lock, std::min(*deadline_, Clock::now() + kMemoryPoll));
        } else {
            // Cleared so that one deadline fires once.
            deadline_.reset();
            firedFor_ = late ? Stop::Time : Stop::Memory;
            firedSerial_ = serial_;
            engine_.setInterrupted(true);
        }
    }
}

Watchdog::Running::Running(Watchdog& watchdog) : watchdog_(watchdog)
{
    std::lock_guard lock(watchdog_.mutex_);
    outer_ = watchdog_.deadline_;
    // A nested call keeps the outer baseline, so growth adds up across both.
    if (!outer_) watchdog_.residentAtStart_ = residentBytes();
    serial_ = ++watchdog_.serial_;
    watchdog_.deadline_ = Clock::now() + watchdog_.limit_;
    watchdog_.changed_.notify_all();
}

Watchdog::Stop Watchdog::Running::stop() const
{
    std::lock_guard lock(watchdog_.mutex_);
    return watchdog_.firedSerial_ == serial_ ? watchdog_.firedFor_ : Stop::None;
}

Watchdog::Running::~Running()
{
    std::lock_guard lock(watchdog_.mutex_);
    // Only the Running that was stopped lifts the interrupt.
    if (watchdog_.firedSerial_ == serial_) watchdog_.engine_.setInterrupted(false);
    watchdog_.deadline_ = outer_;
    watchdog_.changed_.notify_all();
}

Watchdog::Paused::Paused(Watchdog& watchdog) : watchdog_(watchdog)
{
    std::lock_guard lock(watchdog_.mutex_);
    // Keeps the time left: with 1500 ms to go, a minute's pause still leaves 1500 ms.
    if (watchdog_.deadline_) left_ = *watchdog_.deadline_ - Clock::now();
    watchdog_.deadline_.reset();
}

Watchdog::Paused::~Paused()
{
    std::lock_guard lock(watchdog_.mutex_);
    if (left_) watchdog_.deadline_ = Clock::now() + *left_;
    watchdog_.changed_.notify_all();
}

}  // namespace qthost
