/*
 * Works out the date and time a stopped clock stands at from its written time of day and its zone.
 */
#include "container/qt/services/held_clock.h"

namespace qthost {

QDateTime heldClockTime(const QVariant& clockTime, const QVariant& zone)
{
    const QTime shown = clockTime.toDateTime().time();
    bool hasZone = false;
    const int hours = zone.toInt(&hasZone);
    // Zone 3 shifts by 2 hours, so a written 01:00 becomes 23:00 of the day before.
    const int shiftHours = hasZone ? hours - 1 : 0;
    return QDateTime(QDate::currentDate(), shown).addSecs(-3600LL * shiftHours);
}

}  // namespace qthost
