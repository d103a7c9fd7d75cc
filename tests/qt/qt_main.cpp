// The Qt tests run inside one real QApplication on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <cstdlib>

#include "runtime/server.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Date texts in one known pattern, whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    int result = RUN_ALL_TESTS();
    // What the last test left queued (a deferred delete, a queued call, a timer's event)
    // runs before the application goes, so that nothing it holds outlives the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The clocks' shared menu form lives in this thread's data; it goes before the
    // application does.
    rt::releaseThreadData();
    return result;
}
