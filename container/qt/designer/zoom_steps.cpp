/*
 * Keeps the zoom factors in ascending order, which both searches in zoomStep() rely on.
 */
#include "container/qt/designer/zoom_steps.h"

#include <QtGlobal>
#include <algorithm>

namespace qthost {

const QList<double>& zoomSteps()
{
    static const QList<double> kSteps{0.5, 2.0 / 3.0, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    return kSteps;
}

double zoomStep(double zoom, int steps)
{
    const QList<double>& all = zoomSteps();
    // Slack for rounding, so that a zoom within it of a step counts as on that step.
    constexpr double kSame = 1e-6;
    // The nearest step at or beyond zoom in the direction of steps.
    qsizetype at = 0;
    if (steps > 0) {
        at = all.size() - 1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i] > zoom + kSame) {
                at = i;
                break;
            }
        // The step found is already one move, so steps - 1 remain: from 1.0 with steps 2, the
        // search finds 1.25 and this goes on to 1.5.
        at += steps - 1;
    } else if (steps < 0) {
        for (qsizetype i = all.size() - 1; i >= 0; --i)
            if (all[i] < zoom - kSame) {
                at = i;
                break;
            }
        at += steps + 1;
    } else {
        return zoom;
    }
    return all[std::clamp<qsizetype>(at, 0, all.size() - 1)];
}

int zoomPercent(double zoom) { return qRound(zoom * 100); }

}  // namespace qthost
