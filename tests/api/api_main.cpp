// The typed classes create their controls through the process-wide loader: the user's
// registry (an empty folder here), then the one the build writes beside the runtime.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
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
    QLocale::setDefault(QLocale::c());
    int result = RUN_ALL_TESTS();
    rt::releaseThreadData();
    return result;
}
