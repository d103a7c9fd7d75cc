/*
 * Gives the embedding tests a reference picture and a way to wait for a live control: freshCompass
 * sets its heading through setHeading without showing a window, while runUntil turns the event
 * loop for a shown one.
 */
#include "tests/embedding/embedding_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include "container/qt/render/render.h"
#include "container/qt/services/constituents.h"
#include "tests/qt/qt_fixture.h"

namespace embedtest {

void setHeading(qthost::ControlWidget& compass, int degrees, int delay)
{
    ASSERT_EQ(compass.put(QStringLiteral("ImpostaAnglo"), degrees), host::Status::Ok);
    ASSERT_EQ(compass.put(QStringLiteral("Delay"), delay), host::Status::Ok);
}

QImage freshCompass(QSize size, int degrees)
{
    qthost::ControlWidget compass;
    qttest::attachCompass(compass);
    compass.resize(size);
    // The widget is never shown, so its layout is run by hand at the size just set.
    compass.layOutNow();
    setHeading(compass, degrees, 0);
    (void)compass.call(QStringLiteral("DisegnaLancetta"));
    return qthost::renderImage(compass);
}

bool runUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

std::string headingCaption(const qthost::ControlWidget& compass)
{
    const qthost::QtLabel* label = compass.label(QStringLiteral("Label1"));
    return label ? QString::fromStdU16String(label->caption()).toStdString() : std::string("(no Label1)");
}

void StackDepth::sample()
{
    volatile char here = 0;
    const auto at = reinterpret_cast<std::uintptr_t>(&here);
    // Zero means no sample yet. After samples at addresses 1000 and 400, deepest() gives 600.
    if (!top_ || at > top_) top_ = at;
    if (!low_ || at < low_) low_ = at;
}

}  // namespace embedtest
