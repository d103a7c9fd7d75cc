#include "compass/toolbox.h"

#include <string_view>

namespace sorvent {

namespace {

// One hexadecimal palette index per pixel: 0 black, 7 silver, 8 grey, 9 red, F white. The
// clock control's picture, pixel for pixel (a small clock face): the two servers share no
// code, so each carries its own copy.
constexpr std::string_view kRows[15] = {
    "7777777777777777",
    "7777700000077777",
    "77700FF88FF00777",
    "7700FFF0FFFF0077",
    "770FFFF0FFFFF077",
    "700FFFF0FFFFF007",
    "70FFFFF0FFFFFF07",
    "708FFFF90000F807",
    "70FFFF9FFFFFFF07",
    "700FF9FFFFFFF007",
    "770F9FFFFFFFF077",
    "7700FFFFFFFF0077",
    "77700FF88FF00777",
    "7777700000077777",
    "7777777777777777",
};

consteval rt::ToolboxBitmap fromRows(std::uint32_t resourceId)
{
    rt::ToolboxBitmap bitmap{.resourceId = resourceId};
    // Runs on across rows, so row 1 starts at pixel 16.
    std::size_t at = 0;
    for (std::string_view row : kRows) {
        // A throw reached in a consteval function is a compile error, not a runtime exception.
        if (row.size() != 16) throw "a toolbox row is not 16 pixels wide";
        for (char c : row) {
            // 'B' gives 66 - 65 + 10 = 11; lower-case letters are rejected.
            if (c >= '0' && c <= '9') bitmap.pixels[at++] = static_cast<std::uint8_t>(c - '0');
            else if (c >= 'A' && c <= 'F') bitmap.pixels[at++] = static_cast<std::uint8_t>(c - 'A' + 10);
            else throw "a toolbox pixel is not a palette index 0-F";
        }
    }
    return bitmap;
}

}  // namespace

constexpr rt::ToolboxBitmap kToolboxBitmap = fromRows(30000);

}  // namespace sorvent
