#include "container/qt/services/time_services.h"

#include <QRegularExpression>
#include <chrono>

#include "container/qt/services/time_pattern.h"
#include "host/dates.h"
#include "host/variant.h"

namespace qthost {
namespace {

QDate toQDate(host::CivilDate date) { return QDate(date.year, date.month, date.day); }

}  // namespace

host::Date toDate(const QDateTime& local)
{
    const QDate day = local.date();
    if (!day.isValid()) return host::Date{0};
    return host::makeDate(host::dayNumber({day.year(), day.month(), day.day()}),
                          std::chrono::milliseconds{local.time().msecsSinceStartOfDay()});
}

QDateTime toDateTime(host::Date date)
{
    std::optional<host::DateParts> parts = host::splitDate(date, std::chrono::milliseconds{1});
    if (!parts) return QDateTime();
    return QDateTime(toQDate(host::civilDate(parts->day)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts->timeOfDay.count())));
}

SystemTime::SystemTime(TimeReference reference, UtcClock utcNow)
    : reference_(reference), utcNow_(std::move(utcNow))
{
}

QDateTime SystemTime::readsNow() const
{
    // The zones' time stays a UTC date and time an hour on, so no local-time rule touches it.
    if (reference_ == TimeReference::Zones)
        return (utcNow_ ? utcNow_().toUTC() : QDateTime::currentDateTimeUtc()).addSecs(3600);
    return utcNow_ ? utcNow_().toLocalTime() : QDateTime::currentDateTime();
}

host::Single SystemTime::secondsSinceMidnight()
{
    return host::secondsAsSingle(readsNow().time().msecsSinceStartOfDay() / 1000.0);
}

host::Date SystemTime::now() { return toDate(readsNow()); }

std::shared_ptr<host::TimeSource> systemTime(TimeReference reference)
{
    static const auto local = std::make_shared<SystemTime>(TimeReference::Local);
    static const auto zones = std::make_shared<SystemTime>(TimeReference::Zones);
    return reference == TimeReference::Zones ? zones : local;
}

host::Single FixedTime::secondsSinceMidnight()
{
    return host::secondsAsSingle(at_.time().msecsSinceStartOfDay() / 1000.0);
}

host::Date FixedTime::now() { return toDate(at_); }

std::optional<QDateTime> parseFixedTime(const QString& text)
{
    std::optional<host::DateTimeText> read = host::parseDateTime(text.trimmed().toStdString());
    if (!read) return std::nullopt;
    QDate day = read->date ? toQDate(*read->date) : QDate::currentDate();
    auto ms = std::chrono::round<std::chrono::milliseconds>(read->timeOfDay);
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms.count())));
}

LocaleDateText::LocaleDateText(QLocale locale)
    : locale_(std::move(locale)),
      datePattern_(locale_.dateFormat(QLocale::ShortFormat)),
      timePattern_(locale_.timeFormat(QLocale::LongFormat))
{
    // " t", "t " or a lone "t" is the zone field.
    static const QRegularExpression zone(u"\\s*\\bt+\\b\\s*"_qs);
    timePattern_ = timePattern_.replace(zone, u" "_qs).trimmed();
    if (auto parsed = TimePattern::parse(timePattern_, locale_))
        fastTime_ = std::make_shared<const TimePattern>(std::move(*parsed));
}

host::Status LocaleDateText::format(host::Date date, host::String& text) const
{
    // The date and time of day the Date holds, to the nearest whole second. A Date holds no
    // zone, so this is plain arithmetic on the wall-clock value, with no local-time conversion.
    // Past the years a Date holds too, so that a clock's read-out keeps telling the time.
    std::optional<host::DateParts> parts = host::splitMoment(date);
    if (!parts) return host::Status::Overflow;
    // The date part changes once a day: it is written again only then.
    if (parts->day != shownDay_) {
        shownDay_ = parts->day;
        shownDate_ = locale_.toString(toQDate(host::civilDate(parts->day)), datePattern_);
    }
    text.assign(reinterpret_cast<const char16_t*>(shownDate_.utf16()), static_cast<std::size_t>(shownDate_.size()));
    const auto ms = static_cast<int>(parts->timeOfDay.count());
    if (ms == 0) return host::Status::Ok;
    text.push_back(u' ');
    if (fastTime_) {
        const int seconds = ms / 1000;
        fastTime_->append(text, seconds / 3600, seconds / 60 % 60, seconds % 60);
        return host::Status::Ok;
    }
    // A clock being built writes the same second several times.
    if (ms != shownMs_) {
        shownMs_ = ms;
        shownTime_ = locale_.toString(QTime::fromMSecsSinceStartOfDay(ms), timePattern_);
    }
    text.append(reinterpret_cast<const char16_t*>(shownTime_.utf16()), static_cast<std::size_t>(shownTime_.size()));
    return host::Status::Ok;
}

void useLocaleDateTextForConversions()
{
    host::setDateTextRule([](host::Date date, host::String& text) { return LocaleDateText().format(date, text); });
}

}  // namespace qthost
