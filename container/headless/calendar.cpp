#include "container/headless/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace headless {

namespace {

constexpr double kSecondsPerDay = 86400;

// Days since 1 January 1970 (H. Hinnant's civil calendar algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDate civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t kEpochOffset = 25569;  // 1970-01-01 is day 25569 after 1899-12-30

}  // namespace

std::int64_t dayNumber(CalendarDate date)
{
    return daysFromCivil(date.year, static_cast<unsigned>(date.month),
                         static_cast<unsigned>(date.day)) + kEpochOffset;
}

CalendarDate calendarDate(std::int64_t days) { return civilFromDays(days - kEpochOffset); }

bool isValidDate(CalendarDate date)
{
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return false;
    return calendarDate(dayNumber(date)) == date;
}

// --- VirtualClock -------------------------------------------------------------------------

VirtualClock::VirtualClock()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction = static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) / 1000;
    setLocal(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction,
             {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

void VirtualClock::setLocal(double secondsSinceMidnight, CalendarDate date)
{
    anchorDay_ = dayNumber(date);
    anchorSeconds_ = secondsSinceMidnight;
    anchorElapsedMs_ = elapsedMs_;
}

void VirtualClock::setLocal(double secondsSinceMidnight) { setLocal(secondsSinceMidnight, today()); }

double VirtualClock::localSeconds() const
{
    return anchorSeconds_ + static_cast<double>(elapsedMs_ - anchorElapsedMs_) / 1000.0;
}

double VirtualClock::secondsSinceMidnight() const
{
    double s = std::fmod(localSeconds(), kSecondsPerDay);
    return s < 0 ? s + kSecondsPerDay : s;
}

CalendarDate VirtualClock::today() const
{
    return calendarDate(anchorDay_ + static_cast<std::int64_t>(std::floor(localSeconds() / kSecondsPerDay)));
}

host::Date VirtualClock::now() const
{
    double days = static_cast<double>(dayNumber(today()));
    return host::Date{days + secondsSinceMidnight() / kSecondsPerDay};
}

host::Single ClockTimeSource::secondsSinceMidnight()
{
    return static_cast<host::Single>(clock_.secondsSinceMidnight());
}

// --- FixedDateText ------------------------------------------------------------------------

host::Status FixedDateText::format(host::Date date, host::String& text) const
{
    // Years 100 to 9999, the range a Date may hold.
    if (!std::isfinite(date.days) || date.days < -657434.0 || date.days >= 2958466.0)
        return host::Status::InvalidArgument;
    // The whole part counts days; the fraction is the time of day also for negative dates.
    double whole = std::trunc(date.days);
    auto seconds = static_cast<std::int64_t>(std::llround(std::fabs(date.days - whole) * kSecondsPerDay));
    auto day = static_cast<std::int64_t>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += whole < 0 ? -1 : 1;
    }
    CalendarDate c = calendarDate(day);
    char buffer[32];
    if (seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", c.day, c.month, c.year);
    else
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year,
                      static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                      static_cast<int>(seconds % 60));
    text = host::fromUtf8(buffer);
    return host::Status::Ok;
}

}  // namespace headless
