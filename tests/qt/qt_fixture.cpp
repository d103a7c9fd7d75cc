#include "tests/qt/qt_fixture.h"

#include <QApplication>

#include "container/qt/time_services.h"

namespace qttest {

QMenu* openMenu()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) return menu;
    return nullptr;
}

host::Date SettableTime::now() { return qthost::toDate(at_); }

}  // namespace qttest
