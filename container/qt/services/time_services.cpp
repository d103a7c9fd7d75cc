#include "container/qt/services/time_services.h"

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
    return {days < 0 ? days - fraction : days + fraction};
}

namespace {

// The calendar day and the milliseconds into it that date holds.
void dayAndTime(host::Date date, QDate& day, int& msOfDay)
{
    double whole = std::trunc(date.days);
    auto ms = static_cast<qint64>(std::llround(std::fabs(date.days - whole) * kMsPerDay));
    // Rounding may carry a fraction into the next day, away from day 0.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += date.days < 0 ? -1 : 1;
    }
    day = kDayZero.addDays(static_cast<qint64>(whole));
    msOfDay = static_cast<int>(ms);
}

}  // namespace

QDateTime toDateTime(host::Date date)
{
    QDate day;
    int ms = 0;
    dayAndTime(date, day, ms);
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(ms));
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
    if (!std::isfinite(date.days) || std::fabs(date.days) > 2958466.0)
        return host::Status::Overflow;
    // The date and time of day the Date holds, as toDateTime() reads them, then to the
    // nearest whole second (a carry goes on to the next calendar day). A Date holds no zone,
    // so this is plain arithmetic on the wall-clock value, with no local-time conversion.
    QDate day;
    int ms = 0;
    dayAndTime(date, day, ms);
    int seconds = (ms + 500) / 1000;
    if (seconds >= 86400) {
        seconds -= 86400;
        day = day.addDays(1);
    }
    // The date part changes once a day: it is written again only then.
    if (day != shownDay_) {
        shownDay_ = day;
        shownDate_ = locale_.toString(day, datePattern_);
    }
    QString out = shownDate_;
    if (seconds != 0) out += u' ' + locale_.toString(QTime(0, 0).addSecs(seconds), timePattern_);
    text.assign(reinterpret_cast<const char16_t*>(out.utf16()), static_cast<std::size_t>(out.size()));
    return host::Status::Ok;
}

}  // namespace qthost
