#pragma once
// Twips (1440 to the inch) and the pixels of a widget, at its screen's logical DPI.
//
// Documents and controls give geometry as Singles, which reach 3.4e38 twips; turning such a
// value into an int is undefined, and a widget beyond 32767 pixels could not be painted anyway
// (its backing store would not fit in memory). So every twips-to-pixels step of the widgets
// goes through here and is held within ±kMaxPixels.

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qthost {

inline constexpr int kMaxPixels = 32767;

inline double twipsPerPixel(const QWidget& widget) { return 1440.0 / widget.logicalDpiX(); }

inline QSizeF sizeInTwips(const QWidget& widget)
{
    double tpp = twipsPerPixel(widget);
    return {widget.width() * tpp, widget.height() * tpp};
}

// twips / twipsPerPixel, rounded half away from zero (as qRound), held within ±kMaxPixels;
// NaN gives 0.
inline int pixelsOf(double twips, double twipsPerPixel)
{
    double pixels = std::round(twips / twipsPerPixel);
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(std::clamp(pixels, -double{kMaxPixels}, double{kMaxPixels}));
}

// Whether twips is a finite value that pixelsOf gives without holding it back.
inline bool fitsPixels(double twips, double twipsPerPixel)
{
    return std::isfinite(twips) && std::fabs(std::round(twips / twipsPerPixel)) <= kMaxPixels;
}

// The nearest whole pixels for twips.
inline QSize toPixels(const QSizeF& twips, double twipsPerPixel)
{
    return {pixelsOf(twips.width(), twipsPerPixel), pixelsOf(twips.height(), twipsPerPixel)};
}
inline QPoint toPixels(const QPointF& twips, double twipsPerPixel)
{
    return {pixelsOf(twips.x(), twipsPerPixel), pixelsOf(twips.y(), twipsPerPixel)};
}

}  // namespace qthost
