#pragma once
// Where a clock stands still after its ClockTime was written, for every Qt host (the control
// widget's put and the Qt Quick item's): the hands show the written time of day, and the
// read-out and every later reading of the clock (GetTime) the time the control takes as
// local, shifted by its zone.

#include <QDateTime>
#include <QVariant>

namespace qthost {

// clockTime and zone (FusoOrario, hours from GMT; none reads as GMT+1) as the control's get()
// gives them; today's local date and time at which the host's clock then stands.
QDateTime heldClockTime(const QVariant& clockTime, const QVariant& zone);

}  // namespace qthost
