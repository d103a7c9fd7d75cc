#pragma once
// The designer's zoom steps, from 50 to 400 %: View > Zoom In and Zoom Out go from one to
// the next, Ctrl+wheel too. Two thirds is shown as 67 %: at 96 dots per inch each step
// gives a whole number of dots per inch (48 to 384), so the controls' scale is the step's.

#include <QList>

namespace qthost {

const QList<double>& zoomSteps();
// The step steps away from zoom (positive: larger), held to the first and the last; a
// zoom between two steps goes to the next one in that direction.
double zoomStep(double zoom, int steps);
// zoom as a whole percentage: 67 for two thirds.
int zoomPercent(double zoom);

}  // namespace qthost
