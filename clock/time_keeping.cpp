// Time keeping: the hand positions Hours, Minutes and Seconds follow the local time of day,
// shifted by FusoOrario - 1 hours (local time is taken as GMT+1), on every tick of Timer1.

#include <cmath>
#include <exception>

#include "clock/clock.h"
#include "host/convert.h"
#include "host/dates.h"
#include "host/variant.h"

namespace varnolt {

using host::check;

namespace {

// Seconds since midnight of a Date's time of day. A fraction of a second is dropped; within
// a millisecond below the next second counts as that second, which absorbs the error of a
// Date's binary fraction. Overflow for a Date outside the years 100 to 9999.
long secondOfDay(host::Date date)
{
    if (!host::isInDateRange(date)) throw host::Failure(host::Status::Overflow);
    return static_cast<long>(std::floor(host::timeOfDay(date).count() + 0.001)) %
           static_cast<long>(host::kSecondsPerDay);
}

}  // namespace

double Clock::FMod(double& number, double& divisor)
{
    double quotient = host::divide(number, divisor);
    host::Integer whole = host::truncToInteger(quotient);
    host::Long product = host::toLong(whole * divisor);
    return host::checkFinite(number - product);
}

// Three separate readings of the time source, one per hand.
void Clock::GetTime()
{
    double twelve = 12, sixty = 60;

    double hourOfDay = host::divide(context_.timeSource().secondsSinceMidnight(), 3600);
    hours_ = host::checkFinite(fusoOrario_ + FMod(hourOfDay, twelve) - 1);

    double minuteOfDay = host::divide(context_.timeSource().secondsSinceMidnight(), 60);
    minutes_ = FMod(minuteOfDay, sixty);

    double secondsOfDay = context_.timeSource().secondsSinceMidnight();
    seconds_ = FMod(secondsOfDay, sixty);
}

void Clock::Timer1_Timer()
{
    GetTime();
    PrintClock();
    check(context_.doEvents());
}

host::Boolean Clock::TimerStart() const { return timerStart_; }

// Both values refresh the hands at once; false then leaves them still.
void Clock::setTimerStart(host::Boolean value)
{
    timerStart_ = value;
    check(timer1_.setEnabled(host::isTrue(timerStart_)));
    UserControl_Resize();
    PrintClock();
}

// The text "H:M:S" of the whole parts of the hand positions, read as a time of day. Any
// failure, above all a text that is no valid time, reads as 0.
host::Date Clock::ClockTime() const
{
    try {
        host::String text = host::numberToText(host::intFloor(hours_), host::VarType::R8) + u":" +
                            host::numberToText(host::intFloor(minutes_), host::VarType::R8) + u":" +
                            host::numberToText(host::intFloor(seconds_), host::VarType::R8);
        host::Date time;
        if (host::failed(host::textToDate(text, time))) return host::Date{0};
        return time;
    } catch (const std::exception&) {
        return host::Date{0};
    }
}

// Takes the time of day apart (the date part is ignored); neither notifies nor draws.
void Clock::setClockTime(host::Date value)
{
    hours_ = static_cast<double>(secondOfDay(value) / 3600);
    minutes_ = static_cast<double>(secondOfDay(value) / 60 % 60);
    seconds_ = static_cast<double>(secondOfDay(value) % 60);
}

void Clock::Reset() { setClockTime(host::Date{0}); }

}  // namespace varnolt
