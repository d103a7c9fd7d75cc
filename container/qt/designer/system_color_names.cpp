/*
 * Maps a system colour index to its display name by plain array lookup, giving an empty string
 * where there is no name.
 */
#include "container/qt/designer/system_color_names.h"

#include <array>

namespace qthost {
namespace {

// The position is the index, so entries must not be reordered or dropped; index 25 keeps an empty
// string to hold its place. One entry too many fails to compile.
constexpr std::array<const char*, kSystemColorCount> kNames = {
    "Scroll bar",               // 0
    "Desktop",                  // 1
    "Active title bar",         // 2
    "Inactive title bar",       // 3
    "Menu background",          // 4
    "Window background",        // 5
    "Window frame",             // 6
    "Menu text",                // 7
    "Window text",              // 8
    "Title bar text",           // 9
    "Active border",            // 10
    "Inactive border",          // 11
    "Application workspace",    // 12
    "Highlight",                // 13
    "Highlighted text",         // 14
    "Button face",              // 15
    "Button shadow",            // 16
    "Grey text",                // 17
    "Button text",              // 18
    "Inactive title bar text",  // 19
    "Button highlight",         // 20
    "3D dark shadow",           // 21
    "3D light",                 // 22
    "Tooltip text",             // 23
    "Tooltip background",       // 24
    "",                         // 25 unassigned
    "Hot-tracked item",         // 26
    "Active title gradient",    // 27
    "Inactive title gradient",  // 28
    "Menu highlight",           // 29
    "Menu bar",                 // 30
};

}  // namespace

QString systemColorName(std::uint32_t index)
{
    // Expects the bare index, without the 0x80000000 base: 15 gives "Button face", while
    // 0x8000000F is beyond the 31 entries and gives an empty string.
    if (index >= kNames.size()) return {};
    return QString::fromLatin1(kNames[index]);
}

}  // namespace qthost
