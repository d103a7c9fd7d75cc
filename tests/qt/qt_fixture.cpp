/*
 * Records which region each paint event of a widget covers, and compares the pixels that partial
 * repaints left on screen with a fresh full repaint. The comparison needs a recorder already
 * filtering that same widget, since it checks the last recorded region.
 */
#include "tests/qt/qt_fixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>

#include "container/qt/services/time_services.h"

namespace qttest {

QMenu* openMenu()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) return menu;
    return nullptr;
}

long PaintRecorder::partial() const
{
    const QRect whole = widget_.rect();
    // Judged by bounding rectangle: scattered pieces that together reach all four edges count as
    // whole.
    return std::count_if(regions.begin(), regions.end(),
                         [&](const QRegion& region) { return !region.boundingRect().contains(whole); });
}

bool PaintRecorder::lastWasWhole() const
{
    return !regions.empty() && regions.back().boundingRect().contains(widget_.rect());
}

bool PaintRecorder::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    // False passes the event on, so the widget still paints.
    return false;
}

void settle()
{
    // Handling one round may post more events, hence several.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

namespace {

QImage onScreen(QWidget& widget)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void expectSameAsAFullRepaint(QWidget& widget, const PaintRecorder& recorder)
{
    // Grabbed before update(), which would paint over the pixels under test.
    QImage shown = onScreen(widget);
    widget.update();
    settle();
    // After a partial repaint, stale pixels could sit in both grabs and match.
    ASSERT_TRUE(recorder.lastWasWhole());
    QImage repainted = onScreen(widget);
    ASSERT_EQ(shown.size(), repainted.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != repainted.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(shown == qthost::renderImage(widget).convertToFormat(QImage::Format_RGB32));
}

host::Date SettableTime::now() { return qthost::toDate(at_); }

}  // namespace qttest
