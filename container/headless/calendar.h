#pragma once
// The headless host's clock and date text: a virtual clock that moves only when the host
// advances it, and the fixed date text that stands in for the user's locale. The calendar
// itself is host/dates.h.

#include <cstdint>

#include "host/dates.h"
#include "host/site.h"

namespace headless {

// The host's clock. Time only moves when the host advances it; elapsed() counts the
// milliseconds advanced since the host started and drives the timers, while the local
// time can be set to anything without disturbing them.
class VirtualClock {
public:
    VirtualClock();  // the real local time now

    // From now on the local time is secondsSinceMidnight on date.
    void setLocal(double secondsSinceMidnight, host::CivilDate date);
    void setLocal(double secondsSinceMidnight);  // keeps today's date

    void advance(std::int64_t milliseconds) { elapsedMs_ += milliseconds; }
    // Moves elapsed() forward to ms; never backwards.
    void advanceTo(std::int64_t ms)
    {
        if (ms > elapsedMs_) elapsedMs_ = ms;
    }
    std::int64_t elapsed() const { return elapsedMs_; }

    double secondsSinceMidnight() const;
    host::CivilDate today() const;
    host::Date now() const;

private:
    double localSeconds() const;  // seconds since midnight of the anchor day

    std::int64_t elapsedMs_ = 0;
    std::int64_t anchorDay_ = 0;
    double anchorSeconds_ = 0;
    std::int64_t anchorElapsedMs_ = 0;
};

// host::fixedDateText as the host's date text: "dd/mm/yyyy hh:mm:ss", or "dd/mm/yyyy" alone
// at midnight, the same on every machine. InvalidArgument for a date outside the years
// 100 to 9999 or one that is not a number.
class FixedDateText final : public host::DateText {
public:
    host::Status format(host::Date date, host::String& text) const override
    {
        return host::fixedDateText(date, text);
    }
};

// Reads a VirtualClock.
class ClockTimeSource final : public host::TimeSource {
public:
    explicit ClockTimeSource(const VirtualClock& clock) : clock_(clock) {}
    host::Single secondsSinceMidnight() override;
    host::Date now() override { return clock_.now(); }

private:
    const VirtualClock& clock_;
};

}  // namespace headless
