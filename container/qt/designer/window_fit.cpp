#include "container/qt/designer/window_fit.h"

#include <algorithm>

namespace qthost {

WindowFit fitWindow(const QSize& available)
{
    const QSize room(available.width() * 9 / 10, available.height() * 9 / 10);
    WindowFit fit{kPreferredWindowSize.boundedTo(room), 0, 0};
    // The toolbox a sixth, the sheet under a third: the canvas keeps at least half.
    fit.toolboxWidth = std::clamp(fit.window.width() / 6, 90, 170);
    fit.sheetWidth = std::clamp(fit.window.width() * 3 / 10, 150, 330);
    return fit;
}

}  // namespace qthost
