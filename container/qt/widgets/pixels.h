#pragma once
// Twips to the whole pixels of a widget's geometry. Documents and controls give geometry as
// Singles, which reach 3.4e38 twips; turning such a value into an int is undefined, and a
// widget beyond 32767 pixels could not be painted anyway (its backing store would not fit
// in memory). So every twips-to-pixels step of the widgets goes through here.

#include <algorithm>
#include <cmath>

namespace qthost {

inline constexpr int kMaxPixels = 32767;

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

}  // namespace qthost
