/*
 * Turns a system colour's index into a name for the user by direct lookup in a constant table. The
 * table holds the English source texts, marked for translation but not yet translated. The
 * translation happens at each call, so a name follows the translators installed at that moment.
 */
#include "container/qt/designer/system_color_names.h"

#include <QCoreApplication>

#include <array>

namespace qthost {
namespace {

// An entry's position is its index, so nothing may be inserted, dropped or reordered; the
// unassigned 25 keeps its place so that 26 to 30 stay right. An entry too many fails to compile,
// while a missing one would leave a null pointer at the end. The context in each macro must equal
// the one passed to translate() below, or the translation is not found.
constexpr std::array<const char*, kSystemColorCount> kNames = {
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Scroll bar"),               // 0
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Desktop"),                  // 1
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Active title bar"),         // 2
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Inactive title bar"),       // 3
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Menu background"),          // 4
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Window background"),        // 5
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Window frame"),             // 6
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Menu text"),                // 7
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Window text"),              // 8
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Title bar text"),           // 9
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Active border"),            // 10
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Inactive border"),          // 11
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Application workspace"),    // 12
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Highlight"),                // 13
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Highlighted text"),         // 14
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Button face"),              // 15
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Button shadow"),            // 16
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Grey text"),                // 17
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Button text"),              // 18
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Inactive title bar text"),  // 19
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Button highlight"),         // 20
    QT_TRANSLATE_NOOP("qthost::SystemColors", "3D dark shadow"),           // 21
    QT_TRANSLATE_NOOP("qthost::SystemColors", "3D light"),                 // 22
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Tooltip text"),             // 23
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Tooltip background"),       // 24
    "",                         // 25 unassigned
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Hot-tracked item"),         // 26
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Active title gradient"),    // 27
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Inactive title gradient"),  // 28
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Menu highlight"),           // 29
    QT_TRANSLATE_NOOP("qthost::SystemColors", "Menu bar"),                 // 30
};

}  // namespace

// Takes the bare index, without the 0x80000000 of the colour value: 15 gives "Button face", while
// 0x8000000F is out of range and gives an empty string.
QString systemColorName(std::uint32_t index)
{
    if (index >= kNames.size()) return {};
    // Where no installed translator knows the text, translate() returns the English source itself.
    return QCoreApplication::translate("qthost::SystemColors", kNames[index]);
}

}  // namespace qthost
