#pragma once
// The design grid: controls move and resize to its points unless snapping is off.

#include <cmath>

namespace qthost {

inline constexpr int kDefaultGridStep = 8;  // pixels: 120 twips at 96 dots per inch

// value to the nearest multiple of step; unchanged when step is 0 or less (snapping off).
constexpr int snapToGrid(int value, int step)
{
    if (step <= 0) return value;
    int below = value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
    return value - below >= step - (value - below) ? below + step : below;
}

}  // namespace qthost
