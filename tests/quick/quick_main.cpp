// The QML tests (tst_*.qml) under Qt Quick Test, in one real application on the offscreen
// platform, with the module CtlHost registered from its backing library and the probe of the
// module CtlHostTest (quick_probe.h) for what QML cannot reach. The application is a
// QApplication (the pixel comparisons render a control widget), or only a QGuiApplication,
// as most QML applications are, when CTL_QUICK_APPLICATION is "gui".

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QtQuickTest/quicktest.h>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/server.h"

void qml_register_types_CtlHost();

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    const char* kind = std::getenv("CTL_QUICK_APPLICATION");
    std::unique_ptr<QGuiApplication> app;
    if (kind && std::strcmp(kind, "gui") == 0) app = std::make_unique<QGuiApplication>(argc, argv);
    else app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale::c());
    qml_register_types_CtlHost();
    const int result = quick_test_main(argc, argv, "ctlhost_quick", CTL_QUICK_TESTS);
    rt::releaseThreadData();
    return result;
}
