#pragma once
// The eight compass directions the dial shows, in the order the dial visits them.

#include <array>
#include <string_view>

namespace sorvent {

struct Direction {
    std::u16string_view label;   // the compass-point label, "N" .. "NW"
    int angle;                   // degrees, 0 up, growing clockwise
    std::u16string_view number;  // the degree number printed at the direction
    bool east;                   // 0 < angle < 180: its texts start further left
};

inline constexpr std::array<Direction, 8> kDirections{{
    {u"N", 0, u"0", false},
    {u"NE", 45, u"45", true},
    {u"E", 90, u"90", true},
    {u"SE", 135, u"135", true},
    {u"S", 180, u"180", false},
    {u"SW", 225, u"225", false},
    {u"W", 270, u"270", false},
    {u"NW", 315, u"315", false},
}};

consteval bool directionsAreConsistent()
{
    for (std::size_t k = 0; k < kDirections.size(); ++k) {
        const Direction& d = kDirections[k];
        if (d.angle != 45 * static_cast<int>(k)) return false;
        if (d.east != (d.angle > 0 && d.angle < 180)) return false;
    }
    return true;
}
static_assert(directionsAreConsistent(), "a direction's angle or east flag is off");

}  // namespace sorvent
