#pragma once
// The form `ctlhost run` opens when it is given none: a clock that shows its zone caption
// and a compass whose needle turns to a heading.

#include <QString>

#include "runtime/loader.h"

namespace qthost {

class FormWidget;

// Names of the sample's controls and the compass's heading.
inline constexpr const char* kSampleClock = "Clock1";
inline constexpr const char* kSampleCompass = "Bussola1";
inline constexpr int kSampleHeading = 135;

// Fills form with the sample's controls through loader. With animate, the compass pauses
// between needle steps so that the turn can be watched; otherwise it turns at once. The
// controls read the form's time reference, zones for a new form, so that the clock shows
// the time of its zone on any computer. False with error naming the control and the cause
// when a control cannot be made.
bool buildSampleForm(FormWidget& form, rt::Loader& loader, bool animate, QString* error = nullptr);

// Turns the sample compass's needle from north to its heading (the call returns when the
// needle is there, or when the form went away meanwhile).
void turnSampleCompass(FormWidget& form);

}  // namespace qthost
