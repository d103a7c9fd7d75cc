#pragma once
// The clock and the date text of the Qt host: the system clock (or a fixed time for
// reproducible renders) and the user's locale.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

#include "host/site.h"

namespace qthost {

// The Date of a local date and time (0 for an invalid one), and back to the millisecond (an
// invalid QDateTime for a Date outside the years 100 to 9999).
host::Date toDate(const QDateTime& local);
QDateTime toDateTime(host::Date date);

// The system clock, read anew at each call.
class SystemTime final : public host::TimeSource {
public:
    host::Single secondsSinceMidnight() override;
    host::Date now() override;
};

// A clock that stands still at one local date and time.
class FixedTime final : public host::TimeSource {
public:
    explicit FixedTime(QDateTime at) : at_(std::move(at)) {}
    host::Single secondsSinceMidnight() override;
    host::Date now() override;

private:
    QDateTime at_;
};

// "HH:MM:SS" (today) or "YYYY-MM-DD HH:MM:SS" as a local date and time, in the forms
// host::parseDateTime reads; nothing for any other text.
std::optional<QDateTime> parseFixedTime(const QString& text);

// A Date as a locale writes it (by default the application's, which follows the system):
// its short date, a blank and its long time, or the date alone at exactly midnight. The long
// time drops the time-zone name that Qt's long patterns carry, since a Date holds no zone.
class LocaleDateText final : public host::DateText {
public:
    explicit LocaleDateText(QLocale locale = QLocale());
    // Overflow for a Date outside the range a QDateTime holds.
    host::Status format(host::Date date, host::String& text) const override;

private:
    QLocale locale_;
    QString datePattern_;
    QString timePattern_;
    mutable std::optional<std::int64_t> shownDay_;  // the day shownDate_ was written for
    mutable QString shownDate_;
};

// Makes every Date that a conversion turns into a String (host::changeType) read as the
// application's locale writes it, as LocaleDateText writes the clock's read-out. The
// control widget sets it when it sites a control; it holds for the whole process.
void useLocaleDateTextForConversions();

}  // namespace qthost
