/*
 * Decides whether a key press clicks a control by looking up its key and modifiers in one table.
 */
#include "container/qt/services/click_keys.h"

#include <algorithm>
#include <iterator>

namespace qthost {
namespace {

struct ClickKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
constexpr ClickKey kClickKeys[] = {
    {Qt::Key_Space, Qt::NoModifier},
    {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Menu, Qt::NoModifier},
    {Qt::Key_F10, Qt::ShiftModifier},
};

}  // namespace

bool clicksControl(const QKeyEvent& event)
{
    return std::any_of(std::begin(kClickKeys), std::end(kClickKeys), [&](const ClickKey& row) {
        // Modifiers must match exactly: Shift+F10 clicks, but plain F10 and Ctrl+Space do not.
        return event.key() == row.key && event.modifiers() == row.modifiers;
    });
}

}  // namespace qthost
