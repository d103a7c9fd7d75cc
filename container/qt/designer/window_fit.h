#pragma once
// The designer window's first size on the screen it opens on: what it would like, within
// the screen's free area, and docks that leave the canvas the larger part of the width.

#include <QSize>

namespace qthost {

struct WindowFit {
    QSize window;
    int toolboxWidth;
    int sheetWidth;
};

// The window at most kPreferred and never larger than nine tenths of available (the
// screen's free area in device-independent pixels); the docks a share of its width.
WindowFit fitWindow(const QSize& available);

inline constexpr QSize kPreferredWindowSize(1100, 760);

}  // namespace qthost
