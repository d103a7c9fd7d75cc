#pragma once
// Colours as a Qt widget shows them: a plain 0x00BBGGRR colour as itself, a system colour
// 0x80000000 + n from the widget's palette.

#include <QColor>
#include <QPalette>

#include "host/export.h"
#include "host/types.h"

namespace qthost {

// The colour to paint for color. System colours 0 to 30 come from palette (5, window
// background, is the palette's Base; 15, button face, is Button); other system indexes
// show as black, since the surface and labels reject them before they are stored.
CTL_QT_EXPORT QColor toQColor(host::Color color, const QPalette& palette);

}  // namespace qthost
