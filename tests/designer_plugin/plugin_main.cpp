// The Designer plugin tests run inside one real QApplication on the offscreen platform,
// with a user registry folder of their own, so that only the registry the build wrote
// beside the tests is read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "runtime/server.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir userData;
    setenv("XDG_DATA_HOME", userData.path().toLocal8Bit().constData(), 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    int result = RUN_ALL_TESTS();
    // The clocks' shared menu form lives in this thread's data; it goes before the
    // application does.
    rt::releaseThreadData();
    return result;
}
