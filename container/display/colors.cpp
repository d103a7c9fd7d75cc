#include "container/display/colors.h"

#include <array>
#include <cstdio>

namespace display {

namespace {

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

// System colours 0..30 of a classic desktop scheme.
constexpr std::array<std::uint32_t, 31> kSystemPalette = {
    rgb(200, 200, 200),  //  0 scroll bar
    rgb(0, 128, 128),    //  1 desktop
    rgb(0, 0, 128),      //  2 active caption
    rgb(128, 128, 128),  //  3 inactive caption
    rgb(192, 192, 192),  //  4 menu
    rgb(255, 255, 255),  //  5 window background
    rgb(0, 0, 0),        //  6 window frame
    rgb(0, 0, 0),        //  7 menu text
    rgb(0, 0, 0),        //  8 window text
    rgb(255, 255, 255),  //  9 caption text
    rgb(192, 192, 192),  // 10 active border
    rgb(192, 192, 192),  // 11 inactive border
    rgb(128, 128, 128),  // 12 application workspace
    rgb(0, 0, 128),      // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(192, 192, 192),  // 15 button face
    rgb(128, 128, 128),  // 16 button shadow
    rgb(128, 128, 128),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(192, 192, 192),  // 19 inactive caption text
    rgb(255, 255, 255),  // 20 button highlight
    rgb(0, 0, 0),        // 21 3D dark shadow
    rgb(223, 223, 223),  // 22 3D light
    rgb(0, 0, 0),        // 23 tooltip text
    rgb(255, 255, 225),  // 24 tooltip background
    rgb(180, 180, 180),  // 25 (unused)
    rgb(0, 0, 255),      // 26 hot-tracked item
    rgb(16, 132, 208),   // 27 active caption gradient
    rgb(181, 181, 181),  // 28 inactive caption gradient
    rgb(0, 0, 128),      // 29 menu highlight
    rgb(192, 192, 192),  // 30 menu bar
};

}  // namespace

host::Color resolveColor(host::Color color)
{
    if (!color.isSystem()) return host::Color{color.value & 0x00FFFFFFu};
    if (color.systemIndex() < kSystemPalette.size())
        return host::Color{kSystemPalette[color.systemIndex()]};
    return host::Color{0};
}

std::string cssColor(host::Color color)
{
    host::Color plain = resolveColor(color);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", plain.red(), plain.green(), plain.blue());
    return text;
}

}  // namespace display
