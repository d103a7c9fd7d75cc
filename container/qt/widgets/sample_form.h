#pragma once
// The form `ctlhost run` opens when it is given none: a clock that shows its zone caption
// and a compass whose needle turns to a heading.

#include <QString>

#include "runtime/loader.h"

namespace qthost {

class FormWidget;

// Names of the sample's controls.
inline constexpr const char* kSampleClock = "Clock1";
inline constexpr const char* kSampleCompass = "Bussola1";

// The sample's code: the compass saves no heading, so the form sets it when it opens.
inline constexpr const char* kSampleCode =
    "// The compass keeps no heading in the form: the form sets it when it opens.\n"
    "function Form_Load() {\n"
    "  Bussola1.ImpostaAnglo = 135;\n"
    "  Bussola1.DisegnaLancetta();\n"
    "}\n";

// Fills form with the sample's controls through loader, and its code (kSampleCode), which
// turns the compass's needle to its heading once the code runs (FormWidget::startCode).
// With animate, the compass pauses between needle steps so that the turn can be watched;
// otherwise it turns at once. The
// controls read the form's time reference, zones for a new form, so that the clock shows
// the time of its zone on any computer. False with error naming the control and the cause
// when a control cannot be made.
bool buildSampleForm(FormWidget& form, rt::Loader& loader, bool animate, QString* error = nullptr);


}  // namespace qthost
