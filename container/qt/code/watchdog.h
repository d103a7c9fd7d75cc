#pragma once
// Watchdog: interrupts a QJSEngine whose code has run longer than a limit. A thread of its
// own waits for the deadline and calls QJSEngine::setInterrupted (the one call of the engine
// that may come from another thread); the code then ends with an error at its next step.
//
// The time counted is the time the engine runs code. A Running scope arms the deadline for
// a call into the code (nested calls, a timer's function run while a control yields, get a
// deadline of their own); a Paused scope stops the count while the code waits for a control
// (a needle's animation that takes seconds is not the code's time).
//
// While code runs the watchdog also looks at the memory the process holds, every few
// milliseconds, and interrupts code that has made it grow by more than a budget (strings
// doubled without end): the engine itself sets no bound on its heap.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>

class QJSEngine;

namespace qthost {

class Watchdog {
public:
    using Clock = std::chrono::steady_clock;

    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit, std::size_t memoryBudget);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    std::chrono::milliseconds limit() const { return limit_; }
    void setLimit(std::chrono::milliseconds limit) { limit_ = limit; }

    enum class Stop { None, Time, Memory };

    // While it lives, the code has limit() to run. stop() says whether the watchdog
    // interrupted it and why; the engine is no longer interrupted once the scope ends.
    class Running {
    public:
        explicit Running(Watchdog& watchdog);
        ~Running();
        Stop stop() const;

    private:
        Watchdog& watchdog_;
        std::optional<Clock::time_point> outer_;
        unsigned serial_;
    };

    // While it lives, the time does not count.
    class Paused {
    public:
        explicit Paused(Watchdog& watchdog);
        ~Paused();

    private:
        Watchdog& watchdog_;
        std::optional<Clock::duration> left_;
    };

private:
    void watch();
    static std::size_t residentBytes();

    QJSEngine& engine_;
    std::chrono::milliseconds limit_;
    std::size_t memoryBudget_;
    std::size_t residentAtStart_ = 0;  // when the outermost Running scope began
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Clock::time_point> deadline_;
    unsigned serial_ = 0;      // counts the Running scopes
    unsigned firedSerial_ = 0; // the scope the watchdog last interrupted, and why
    Stop firedFor_ = Stop::None;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qthost
