#pragma once
// A control's popup menu in a Qt Quick item: a Qt Quick Controls Menu made in the item's QML
// engine and shown in its window, so that it opens under a QGuiApplication as under a
// QApplication. The item puts one in scope (qthost::PopupRunner::Scope) while it delivers a
// click; the control's menu form, shared by the thread's controls, then runs through it.
//
// choose() waits in a local event loop until the menu closes, as a QMenu's exec() does, so
// the control's chosen-item handler runs before its popup call returns. The wait also ends,
// with no choice, when the item or its window goes or the window hides; the menu is then
// deleted and nothing of the item is used again. The wait runs from the event loop (the
// item's held work), never inside Qt Quick's polish, synchronisation or paint.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include "container/qt/services/popup_menu.h"

namespace quickhost {

class QuickMenu final : public qthost::PopupRunner {
public:
    // Opens at the point at of item (item coordinates), moved as Qt Quick moves a menu that
    // would leave the window.
    QuickMenu(QQuickItem& item, QPointF at);

    // Unexpected when the item has no window or no QML engine is found for it.
    host::Status choose(const std::vector<host::String>& captions, std::optional<int>& chosen) override;

private:
    QPointer<QQuickItem> item_;
    QPointF at_;
};

}  // namespace quickhost
