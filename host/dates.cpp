#include "host/dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = year{1899} / December / 30;

constexpr std::int64_t daysFromZero(year_month_day date) { return (sys_days{date} - kDayZero).count(); }
static_assert(daysFromZero(year{kFirstYear} / January / 1) == kFirstDay);
static_assert(daysFromZero(year{kLastYear} / December / 31) == kLastDay);

// The number of one to maxDigits digits at the front of text, taken off it.
std::optional<int> takeNumber(std::string_view& text, std::size_t maxDigits)
{
    std::size_t length = 0;
    int value = 0;
    while (length < text.size() && length < maxDigits && text[length] >= '0' && text[length] <= '9')
        value = value * 10 + (text[length++] - '0');
    if (length == 0) return std::nullopt;
    text.remove_prefix(length);
    return value;
}

bool take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// Three numbers separated by one character, the whole text.
std::optional<std::array<int, 3>> threeNumbers(std::string_view text, char separator,
                                               std::array<std::size_t, 3> maxDigits)
{
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0 && !take(text, separator)) return std::nullopt;
        std::optional<int> n = takeNumber(text, maxDigits[i]);
        if (!n) return std::nullopt;
        numbers[i] = *n;
    }
    if (!text.empty()) return std::nullopt;
    return numbers;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// --- the calendar ---------------------------------------------------------------------------

std::int64_t dayNumber(CivilDate date)
{
    return daysFromZero(year{date.year} / month{static_cast<unsigned>(date.month)} /
                        day{static_cast<unsigned>(date.day)});
}

CivilDate civilDate(std::int64_t dayNumber)
{
    year_month_day date{kDayZero + days{dayNumber}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

bool exists(CivilDate date)
{
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return false;
    return (year{date.year} / month{static_cast<unsigned>(date.month)} / day{static_cast<unsigned>(date.day)}).ok();
}

// --- range, days and times of day -----------------------------------------------------------

namespace {

constexpr std::int64_t kFirstMomentDay = daysFromZero(year{1} / January / 1);
constexpr std::int64_t kLastMomentDay = daysFromZero(year{32767} / December / 31);

// A Date taken apart, when its day lies from firstDay to lastDay.
std::optional<DateParts> split(Date date, milliseconds precision, std::int64_t firstDay, std::int64_t lastDay)
{
    // Beyond either end (NaN fails too), so that the whole part fits.
    const double bound = static_cast<double>(std::max(-firstDay, lastDay) + 1);
    if (!(std::fabs(date.days) <= bound)) return std::nullopt;
    double whole = std::trunc(date.days);
    const std::int64_t perDay = milliseconds(hours{24}) / precision;
    std::int64_t units = std::llround(std::fabs(date.days - whole) * static_cast<double>(perDay));
    auto day = static_cast<std::int64_t>(whole);
    if (units >= perDay) {
        units -= perDay;
        day += 1;  // midnight ending the day is the start of the next calendar day
    }
    if (day < firstDay || day > lastDay) return std::nullopt;
    return DateParts{day, precision * units};
}

}  // namespace

std::optional<DateParts> splitDate(Date date, milliseconds precision)
{
    return split(date, precision, kFirstDay, kLastDay);
}

std::optional<DateParts> splitMoment(Date date, milliseconds precision)
{
    return split(date, precision, kFirstMomentDay, kLastMomentDay);
}

bool isInDateRange(Date date) { return splitDate(date).has_value(); }

Seconds timeOfDay(Date date) { return Seconds{std::fabs(date.days - std::trunc(date.days)) * kSecondsPerDay}; }

Date makeDate(std::int64_t day, Seconds timeOfDay)
{
    double fraction = timeOfDay.count() / kSecondsPerDay;
    auto whole = static_cast<double>(day);
    return {day < 0 ? whole - fraction : whole + fraction};
}

Date addTime(Date date, Seconds amount)
{
    // On a line of seconds from day 0's midnight the calendar runs straight through day 0.
    double whole = std::trunc(date.days);
    double moment = whole * kSecondsPerDay + timeOfDay(date).count() + amount.count();
    double day = std::floor(moment / kSecondsPerDay);
    double fraction = (moment - day * kSecondsPerDay) / kSecondsPerDay;
    return {day < 0 ? day - fraction : day + fraction};
}

// --- text -----------------------------------------------------------------------------------

std::optional<Seconds> parseTimeOfDay(std::string_view text)
{
    std::optional<int> h = takeNumber(text, 2);
    if (!h || !take(text, ':')) return std::nullopt;
    std::optional<int> m = takeNumber(text, 2);
    if (!m) return std::nullopt;
    std::optional<int> s = 0;
    double fraction = 0;
    if (take(text, ':')) {
        s = takeNumber(text, 2);
        if (!s) return std::nullopt;
        if (text.size() >= 2 && text.front() == '.' &&
            text.find_first_not_of("0123456789", 1) == std::string_view::npos) {
            std::from_chars(text.data(), text.data() + text.size(), fraction);
            text = {};
        }
    }
    if (!text.empty() || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    return Seconds{*h * 3600.0 + *m * 60.0 + *s + fraction};
}

std::optional<CivilDate> parseCivilDate(std::string_view text)
{
    CivilDate date;
    if (auto ymd = threeNumbers(text, '-', {4, 2, 2})) date = {(*ymd)[0], (*ymd)[1], (*ymd)[2]};
    else if (auto dmy = threeNumbers(text, '/', {2, 2, 4})) date = {(*dmy)[2], (*dmy)[1], (*dmy)[0]};
    else return std::nullopt;
    if (date.year < kFirstYear || date.year > kLastYear || !exists(date)) return std::nullopt;
    return date;
}

std::optional<DateTimeText> parseDateTime(std::string_view text)
{
    DateTimeText result;
    // A date holds a '-' or a '/' past its first character ("-1:30" is no date).
    if (text.find_first_of("-/", 1) == std::string_view::npos) {
        std::optional<Seconds> time = parseTimeOfDay(text);
        if (!time) return std::nullopt;
        result.timeOfDay = *time;
        return result;
    }
    std::size_t end = std::min(text.find_first_of(" \t\n\rT"), text.size());
    result.date = parseCivilDate(text.substr(0, end));
    if (!result.date) return std::nullopt;
    if (end == text.size()) return result;
    std::string_view rest = text.substr(end);
    while (!rest.empty() && (isBlank(rest.front()) || rest.front() == 'T')) rest.remove_prefix(1);
    std::optional<Seconds> time = parseTimeOfDay(rest);
    if (!time) return std::nullopt;
    result.timeOfDay = *time;
    return result;
}

String dateToIsoText(Date date)
{
    std::optional<DateParts> parts = splitDate(date);
    if (!parts) return String();
    const auto seconds = duration_cast<std::chrono::seconds>(parts->timeOfDay).count();
    char buffer[48];
    std::string text;
    if (parts->day != 0) {
        CivilDate c = civilDate(parts->day);
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
        text = buffer;
    }
    if (seconds != 0 || parts->day == 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return fromUtf8(text);
}

Status fixedDateText(Date date, String& text)
{
    std::optional<DateParts> parts = splitMoment(date);
    if (!parts) return Status::InvalidArgument;
    const CivilDate c = civilDate(parts->day);
    const auto seconds = duration_cast<std::chrono::seconds>(parts->timeOfDay).count();
    char buffer[32];
    if (seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", c.day, c.month, c.year);
    else
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year,
                      static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                      static_cast<int>(seconds % 60));
    text = fromUtf8(buffer);
    return Status::Ok;
}

}  // namespace host
