#pragma once
// The keys that click a focused control, for every view of a control (the widget, the Qt
// Quick item): those that press a push button, and those that open a context menu.

#include <QKeyEvent>

namespace qthost {

bool clicksControl(const QKeyEvent& event);

}  // namespace qthost
