#pragma once
// Twips (1440 to the inch) and the pixels of a widget, at its screen's logical DPI.
//
// Documents and controls give geometry as Singles, which reach 3.4e38 twips; turning such a
// value into an int is undefined, and a widget beyond 32767 pixels could not be painted anyway
// (its backing store would not fit in memory). So every twips-to-pixels step of the widgets
// goes through here and is held within ±kMaxPixels.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A widget's geometry held within what the widgets can show: the position within
// ±kMaxPixels, the size 0 to kMaxPixels. Qt keeps a rectangle as its edges, so one given as
// y 2147483647 and height 16777215 (a .ui file may say anything) holds a bottom edge that
// wrapped, and its height() overflows; the size is read here from the edges in unsigned
// arithmetic, as Qt wrote them.
inline QRect heldGeometry(const QRect& rect)
{
    auto extent = [](int first, int last) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(last) - static_cast<std::uint32_t>(first) + 1u);
    };
    auto hold = [](int value, int low) { return std::clamp(value, low, kMaxPixels); };
    return {hold(rect.left(), -kMaxPixels), hold(rect.top(), -kMaxPixels),
            hold(extent(rect.left(), rect.right()), 0), hold(extent(rect.top(), rect.bottom()), 0)};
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
