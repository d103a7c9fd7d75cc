/*
 * Turns a picture typed as rows of hexadecimal digits into a bitmap of palette indices while
 * compiling, so a malformed row stops the build.
 */
#include "compass/toolbox.h"

#include <string_view>

namespace sorvent {

namespace {

// One hexadecimal palette index per pixel: 0 black, 7 silver, 9 red, B yellow, C blue.
constexpr std::string_view kRows[15] = {
    "7777770000777777",
    "777700BBBB007777",
    "7770BBB99BBB0777",
    "770BBBB99BBBB077",
    "70BBBB9999BBBB07",
    "70BBBB9999BBBB07",
    "70BBBBB99BBBBB07",
    "700BBBB00BBBB007",
    "70BBBBBCCBBBBB07",
    "70BBBBCCCCBBBB07",
    "70BBBBCCCCBBBB07",
    "770BBBBCCBBBB077",
    "7770BBBCCBBB0777",
    "777700BBBB007777",
    "7777770000777777",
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
