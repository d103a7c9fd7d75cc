/*
 * Converts between QDateTime and dates held as a count of days, supplies the current or a fixed
 * time in that form, and writes such dates as locale text. Whole days count from kDayZero, and the
 * fraction is the time of day by its magnitude, whatever the sign. Formatting goes back through
 * toDateTime, so both directions must keep that convention.
 */
#include "container/qt/time_services.h"

#include <QRegularExpression>
#include <cmath>

namespace qthost {
namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

}  // namespace

host::Date toDate(const QDateTime& local)
{
    double days = static_cast<double>(kDayZero.daysTo(local.date()));
    double fraction = local.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before day zero the time still moves the number away from zero: 29 December 1899, 06:00 is
    // -1 - 0.25 = -1.25.
    return {days < 0 ? days - fraction : days + fraction};
}

QDateTime toDateTime(host::Date date)
{
    // Truncating toward zero, not flooring, undoes toDate: -1.25 gives day -1 and 0.25 of a day,
    // 06:00.
    double whole = std::trunc(date.days);
    auto ms = static_cast<qint64>(std::llround(std::fabs(date.days - whole) * kMsPerDay));
    // Rounding may carry a fraction into the next day, away from day 0.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += date.days < 0 ? -1 : 1;
    }
    return QDateTime(kDayZero.addDays(static_cast<qint64>(whole)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

host::Single SystemTime::secondsSinceMidnight()
{
    return static_cast<host::Single>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

host::Date SystemTime::now() { return toDate(QDateTime::currentDateTime()); }

host::Single FixedTime::secondsSinceMidnight()
{
    return static_cast<host::Single>(at_.time().msecsSinceStartOfDay() / 1000.0);
}

host::Date FixedTime::now() { return toDate(at_); }

std::optional<QDateTime> parseFixedTime(const QString& text)
{
    QString trimmed = text.trimmed();
    QTime time = QTime::fromString(trimmed, u"HH:mm:ss");
    // A time alone takes the date of the day on which it is parsed.
    if (time.isValid()) return QDateTime(QDate::currentDate(), time);
    QDateTime at = QDateTime::fromString(trimmed, u"yyyy-MM-dd HH:mm:ss");
    if (at.isValid()) return at;
    return std::nullopt;
}

LocaleDateText::LocaleDateText(QLocale locale)
    : locale_(std::move(locale)),
      datePattern_(locale_.dateFormat(QLocale::ShortFormat)),
      timePattern_(locale_.timeFormat(QLocale::LongFormat))
{
    // " t", "t " or a lone "t" is the zone field.
    static const QRegularExpression zone(u"\\s*\\bt+\\b\\s*"_qs);
    timePattern_ = timePattern_.replace(zone, u" "_qs).trimmed();
}

host::Status LocaleDateText::format(host::Date date, host::String& text) const
{
    // NaN and infinities must stop here, since toDateTime casts the day count to an integer.
    if (!std::isfinite(date.days) || std::fabs(date.days) > 2958466.0)
        return host::Status::Overflow;
    QDateTime at = toDateTime(date);
    // Dates carry milliseconds; the text shows the nearest whole second.
    int ms = at.time().msec();
    // 23:59:59.600 gains 400 ms and becomes the next day's midnight, which is then written as a
    // date alone.
    at = at.addMSecs(ms >= 500 ? 1000 - ms : -ms);
    QString out = locale_.toString(at.date(), datePattern_);
    if (at.time().msecsSinceStartOfDay() != 0)
        out += u' ' + locale_.toString(at.time(), timePattern_);
    text = out.toStdU16String();
    return host::Status::Ok;
}

}  // namespace qthost
