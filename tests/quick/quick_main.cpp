// The QML tests (tst_*.qml) under Qt Quick Test, in one real QApplication on the offscreen
// platform (the zone menu is a QMenu), with the module CtlHost registered from its backing
// library and the probe of the module CtlHostTest (quick_probe.h) for what QML cannot reach.

#include <QApplication>
#include <QLocale>
#include <QtQuickTest/quicktest.h>
#include <cstdlib>

#include "runtime/server.h"

void qml_register_types_CtlHost();

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    qml_register_types_CtlHost();
    const int result = quick_test_main(argc, argv, "ctlhost_quick", CTL_QUICK_TESTS);
    rt::releaseThreadData();
    return result;
}
