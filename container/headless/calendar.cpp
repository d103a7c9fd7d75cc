/*
 * Local time is derived on demand from an anchor (a day number, seconds into that day and the
 * elapsed count when it was set), so advancing the clock updates nothing here.
 */
#include "container/headless/calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace headless {

using host::kSecondsPerDay;

VirtualClock::VirtualClock()
{
    using namespace std::chrono;
    // Read once, so the calendar fields and the milliseconds come from the same instant.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction = static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) / 1000;
    setLocal(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction,
             {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

void VirtualClock::setLocal(double secondsSinceMidnight, host::CivilDate date)
{
    anchorDay_ = host::dayNumber(date);
    anchorSeconds_ = secondsSinceMidnight;
    anchorElapsedMs_ = elapsedMs_;
}

// today() is evaluated before the anchor is replaced, so days passed since the old anchor count.
void VirtualClock::setLocal(double secondsSinceMidnight) { setLocal(secondsSinceMidnight, today()); }

double VirtualClock::localSeconds() const
{
    // Can exceed one day: anchored at 86390 s, 20000 ms later gives 86410.
    return anchorSeconds_ + static_cast<double>(elapsedMs_ - anchorElapsedMs_) / 1000.0;
}

double VirtualClock::secondsSinceMidnight() const
{
    double s = std::fmod(localSeconds(), kSecondsPerDay);
    // fmod keeps the sign, so -10 becomes 86390.
    return s < 0 ? s + kSecondsPerDay : s;
}

host::CivilDate VirtualClock::today() const
{
    // floor, not truncation, puts -10 s on the previous day, matching secondsSinceMidnight().
    return host::civilDate(anchorDay_ + static_cast<std::int64_t>(std::floor(localSeconds() / kSecondsPerDay)));
}

host::Date VirtualClock::now() const
{
    return host::makeDate(host::dayNumber(today()), host::Seconds{secondsSinceMidnight()});
}

host::Single ClockTimeSource::secondsSinceMidnight()
{
    return host::secondsAsSingle(clock_.secondsSinceMidnight());
}

}  // namespace headless
