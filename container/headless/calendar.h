#pragma once
// Calendar arithmetic for the headless host: dates as days since 30 December 1899, the
// virtual clock, and the fixed date text that stands in for the user's locale.

#include <cstdint>
#include <string>

#include "host/site.h"

namespace headless {

struct CalendarDate {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
    friend bool operator==(CalendarDate, CalendarDate) = default;
};

// Days since 30 December 1899 of a proleptic Gregorian date, and back.
std::int64_t dayNumber(CalendarDate date);
CalendarDate calendarDate(std::int64_t dayNumber);
// Whether the date exists (31 April does not).
bool isValidDate(CalendarDate date);

// The host's clock. Time only moves when the host advances it; elapsed() counts the
// milliseconds advanced since the host started and drives the timers, while the local
// time can be set to anything without disturbing them.
class VirtualClock {
public:
    VirtualClock();  // the real local time now

    // From now on the local time is secondsSinceMidnight on date.
    void setLocal(double secondsSinceMidnight, CalendarDate date);
    void setLocal(double secondsSinceMidnight);  // keeps today's date

    void advance(std::int64_t milliseconds) { elapsedMs_ += milliseconds; }
    // Moves elapsed() forward to ms; never backwards.
    void advanceTo(std::int64_t ms)
    {
        if (ms > elapsedMs_) elapsedMs_ = ms;
    }
    std::int64_t elapsed() const { return elapsedMs_; }

    double secondsSinceMidnight() const;
    CalendarDate today() const;
    host::Date now() const;

private:
    double localSeconds() const;  // seconds since midnight of the anchor day

    std::int64_t elapsedMs_ = 0;
    std::int64_t anchorDay_ = 0;
    double anchorSeconds_ = 0;
    std::int64_t anchorElapsedMs_ = 0;
};

// A Date as "dd/mm/yyyy hh:mm:ss" (24-hour clock, seconds rounded to the nearest), or
// "dd/mm/yyyy" alone when the time of day is exactly midnight: a fixed short date and
// long time, the same on every machine. InvalidArgument for a date outside the years
// 100 to 9999 or one that is not a number.
class FixedDateText final : public host::DateText {
public:
    host::Status format(host::Date date, host::String& text) const override;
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
