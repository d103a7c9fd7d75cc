#pragma once
// The clock and the date text of the Qt host: the system clock, read as the computer's
// local time or as the zones' time (container/document/time_reference.h), or a fixed time
// for reproducible renders; and the user's locale.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "container/document/time_reference.h"
#include "host/export.h"
#include "host/site.h"

namespace qthost {

class TimePattern;

// Which time the controls read as local: Local, the computer's local time, or Zones,
// UTC + 1 hour (the controls take their local time as GMT+1).
using TimeReference = doc::TimeReference;

// The Date of a local date and time (0 for an invalid one), and back to the millisecond (an
// invalid QDateTime for a Date outside the years 100 to 9999).
CTL_QT_EXPORT host::Date toDate(const QDateTime& local);
CTL_QT_EXPORT QDateTime toDateTime(host::Date date);

// The current instant as a UTC date and time. The system clock's by default; a test gives
// one that stands still.
using UtcClock = std::function<QDateTime()>;

// The system clock, read anew at each call, as the time of reference: the computer's local
// time (Local) or UTC + 1 hour (Zones).
class CTL_QT_EXPORT SystemTime final : public host::TimeSource {
public:
    explicit SystemTime(TimeReference reference = TimeReference::Local, UtcClock utcNow = {});
    host::Single secondsSinceMidnight() override;
    host::Date now() override;
    // The date and time the controls read now.
    QDateTime readsNow() const;

private:
    TimeReference reference_;
    UtcClock utcNow_;
};

// The application's system clock for each reference, shared by every control.
CTL_QT_EXPORT std::shared_ptr<host::TimeSource> systemTime(TimeReference reference);

// A clock that stands still at one local date and time, whatever the time reference.
class CTL_QT_EXPORT FixedTime final : public host::TimeSource {
public:
    explicit FixedTime(QDateTime at) : at_(std::move(at)) {}
    host::Single secondsSinceMidnight() override;
    host::Date now() override;

private:
    QDateTime at_;
};

// "HH:MM:SS" (today) or "YYYY-MM-DD HH:MM:SS" as a local date and time, in the forms
// host::parseDateTime reads; nothing for any other text.
CTL_QT_EXPORT std::optional<QDateTime> parseFixedTime(const QString& text);

// A Date as a locale writes it (by default the application's, which follows the system):
// its short date, a blank and its long time, or the date alone at exactly midnight. The long
// time drops the time-zone name that Qt's long patterns carry, since a Date holds no zone.
class CTL_QT_EXPORT LocaleDateText final : public host::DateText {
public:
    explicit LocaleDateText(QLocale locale = QLocale());
    // Overflow for a Date outside the range a QDateTime holds.
    host::Status format(host::Date date, host::String& text) const override;

private:
    QLocale locale_;
    QString datePattern_;
    QString timePattern_;
    std::shared_ptr<const TimePattern> fastTime_;  // the time pattern written without QLocale, when it can be
    mutable std::optional<std::int64_t> shownDay_;  // the day shownDate_ was written for
    mutable QString shownDate_;
    // The last time of day written (milliseconds) and its text: a control being built writes
    // the same second several times.
    mutable std::optional<std::int64_t> shownMs_;
    mutable QString shownTime_;
};

// Makes every Date that a conversion turns into a String (host::changeType) read as the
// application's locale writes it, as LocaleDateText writes the clock's read-out. The
// control widget sets it when it sites a control; it holds for the whole process.
CTL_QT_EXPORT void useLocaleDateTextForConversions();

}  // namespace qthost
