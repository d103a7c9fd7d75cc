#pragma once
// Dates, in one place. A Date counts days since 30 December 1899 (day 0) in the proleptic
// Gregorian calendar; its fraction is the time of day. Before day 0 the whole part still
// counts the days and the fraction's absolute value is the time of day: -1.25 is
// 29 December 1899 at 06:00, not 18:00. So a Date is taken apart with trunc and fabs (never
// floor) by splitDate and timeOfDay, and built by makeDate; arithmetic on the bare number
// goes wrong before day 0.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/status.h"
#include "host/types.h"
#include "host/export.h"

namespace host {

// --- the calendar ---------------------------------------------------------------------------

struct CivilDate {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
    friend bool operator==(CivilDate, CivilDate) = default;
};

// The day number of a civil date (years -32767 to 32767), and back.
CTL_RT_EXPORT std::int64_t dayNumber(CivilDate date);
CTL_RT_EXPORT CivilDate civilDate(std::int64_t dayNumber);
// Whether the date is in the calendar (31 April and 29 February 2025 are not).
CTL_RT_EXPORT bool exists(CivilDate date);

// --- the range a Date holds: every moment of the years 100 to 9999 --------------------------

inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;
inline constexpr std::int64_t kFirstDay = -657434;  // 1 January 100
inline constexpr std::int64_t kLastDay = 2958465;   // 31 December 9999

// Whether the Date, to the nearest second, is a moment of those years. False for NaN and
// infinity.
CTL_RT_EXPORT bool isInDateRange(Date date);

// --- days and times of day ------------------------------------------------------------------

using Seconds = std::chrono::duration<double>;
inline constexpr double kSecondsPerDay = 86400;

// A Date taken apart: the day and the time into it.
struct DateParts {
    std::int64_t day = 0;
    std::chrono::milliseconds timeOfDay{0};  // 0 up to, not including, 24 hours
    friend bool operator==(DateParts, DateParts) = default;
};

// Splits a Date with its time of day rounded to a whole precision (seconds unless asked);
// a time that rounds up to midnight is 00:00 of the next calendar day. Nothing for a Date
// outside the range.
CTL_RT_EXPORT std::optional<DateParts> splitDate(Date date, std::chrono::milliseconds precision = std::chrono::seconds{1});

// The same for any moment of the calendar's years 1 to 32767, also past the range of a
// Date: for a clock's read-out, which writes the time it is, whatever the year, where a
// conversion of a Date would fail.
CTL_RT_EXPORT std::optional<DateParts> splitMoment(Date date, std::chrono::milliseconds precision = std::chrono::seconds{1});

// The time of day a Date holds, exactly (no rounding).
CTL_RT_EXPORT Seconds timeOfDay(Date date);

// Seconds since midnight as a time source gives them (host::TimeSource), in single
// precision rounded down, never up: rounded to the nearest, 23:59:59.999 would read 86400
// (the next midnight) and 10:00:59.999 would read 10:01:00, a reading ahead of the clock.
inline Single secondsAsSingle(double seconds)
{
    auto single = static_cast<Single>(seconds);
    return static_cast<double>(single) > seconds ? std::nextafter(single, Single{0}) : single;
}

// The Date of a moment timeOfDay (0 up to 24 hours) into the day.
CTL_RT_EXPORT Date makeDate(std::int64_t day, Seconds timeOfDay);

// The Date amount later (earlier when negative), counted on the calendar: an hour before
// 29 December 1899 10:00 is 09:00 of that day, whichever side of day 0 the Date lies.
CTL_RT_EXPORT Date addTime(Date date, Seconds amount);

// --- text -----------------------------------------------------------------------------------

// "H:M[:S[.fff]]": hours 0-23, minutes and seconds 0-59, one or two digits each, seconds
// with an optional decimal fraction. Nothing for any other text.
CTL_RT_EXPORT std::optional<Seconds> parseTimeOfDay(std::string_view text);

// "YYYY-MM-DD" or "DD/MM/YYYY" (months and days of one or two digits) for a date of the
// calendar in the years 100 to 9999. Nothing for any other text.
CTL_RT_EXPORT std::optional<CivilDate> parseCivilDate(std::string_view text);

// A date, a time of day, or a date then blanks (or the "T" of ISO 8601) and a time, in the
// forms above. A text without a date has no date.
struct DateTimeText {
    std::optional<CivilDate> date;
    Seconds timeOfDay{0};
};
CTL_RT_EXPORT std::optional<DateTimeText> parseDateTime(std::string_view text);

// "YYYY-MM-DD HH:MM:SS", as documents store dates: the date alone at midnight, the time
// alone on day 0 (00:00:00 for the Date 0). Empty for a Date outside the range.
CTL_RT_EXPORT String dateToIsoText(Date date);

// "DD/MM/YYYY HH:MM:SS" (24-hour clock, to the nearest second), or the date alone at
// midnight: a fixed short date and long time, the same on every machine, for a host with no
// locale of its own. Any moment splitMoment takes (the year then has five digits past
// 9999); InvalidArgument for another, text then unchanged.
CTL_RT_EXPORT Status fixedDateText(Date date, String& text);

}  // namespace host
