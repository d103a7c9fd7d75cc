// The control widget among other Qt widgets: a layout opens it at its design size, Tab gives
// a clock the focus (the compass takes none), the focus shows, and the keys that click open
// the real zone menu at the control, where keys choose a zone.

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "container/qt/services/constituents.h"
#include "container/qt/services/twips.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qttest::kMorning;

// Presses key on the menu that is open now, times times.
void press(QMenu& menu, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i) QTest::keyClick(&menu, key);
}

// A window with a line edit, a compass and a clock, left to right, shown and active.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&window);
        edit = new QLineEdit;
        compass = new qthost::ControlWidget;
        clock = new qthost::ControlWidget;
        for (QWidget* widget : {static_cast<QWidget*>(edit), static_cast<QWidget*>(compass),
                                static_cast<QWidget*>(clock)})
            layout->addWidget(widget);
        clock->setObjectName(QStringLiteral("Clock1"));
        clock->setTimeSource(std::make_shared<qttest::SettableTime>(kMorning));
        compass->setTimeSource(std::make_shared<qttest::SettableTime>(kMorning));
        qttest::attachCompass(*compass);
        qttest::attachClock(*clock);
        ASSERT_EQ(clock->put("ZonaVisible", true), host::Status::Ok);
        QObject::connect(clock, &qthost::ControlWidget::eventRaised, [this](const QString& name) { events << name; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        qttest::settle();
    }

    // Whether act opens a popup menu, which is then closed with Escape; without a menu
    // expected, act is given time to open one that should not be there.
    static bool opensMenu(const std::function<void()>& act, bool expected)
    {
        bool opened = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QMenu* menu = qttest::openMenu()) {
                opened = true;
                press(*menu, Qt::Key_Escape);
            }
        });
        timer.start(30);
        act();
        if (!expected) QTest::qWait(60);
        return opened;
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    qthost::ControlWidget* compass = nullptr;
    qthost::ControlWidget* clock = nullptr;
    QStringList events;
};

// A clock and a compass side by side in a layout, in a window that takes the layout's size.
TEST(ControlSize, ALayoutOpensEachControlAtItsDesignSize)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* clock = new qthost::ControlWidget;
    auto* compass = new qthost::ControlWidget;
    layout->addWidget(clock);
    layout->addWidget(compass);
    clock->setTimeSource(std::make_shared<qttest::SettableTime>(kMorning));
    qttest::attachClock(*clock);
    qttest::attachCompass(*compass);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Row {
        const char* what;
        qthost::ControlWidget* widget;
        QSizeF twips;  // the design size, after the control's first layout
    };
    const Row rows[] = {
        {"clock", clock, {3060, 2895}},
        // The compass's design is 2700 x 2145 twips, and it makes itself square.
        {"compass", compass, {2700, 2700}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QSize pixels = qthost::toPixels(row.twips, row.widget->twipsPerPixel());
        EXPECT_EQ(row.widget->sizeHint(), pixels);
        EXPECT_EQ(row.widget->minimumSizeHint(), QSize((pixels.width() + 1) / 2, (pixels.height() + 1) / 2));
        EXPECT_EQ(row.widget->size(), pixels);
        EXPECT_EQ(row.widget->sizeInTwips(), row.twips);
    }
    // No control, no size of its own.
    qthost::ControlWidget empty;
    EXPECT_FALSE(empty.sizeHint().isValid());
    clock->close();
    EXPECT_FALSE(clock->sizeHint().isValid());
}

// Tab goes from the line edit past the compass to the clock; Space there opens the real zone
// menu at the clock (not at the mouse), and Down and Return keys, sent from a timer while the
// menu runs, choose "[GMT +01] Roma".
TEST_F(KeyboardTest, TabReachesTheClockAndSpaceOpensTheZoneMenuAtIt)
{
    EXPECT_EQ(clock->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(compass->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(clock->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");

    const QPoint mouse = window.screen()->geometry().bottomRight() - QPoint(5, 5);
    QCursor::setPos(mouse);
    const QPoint atClock = clock->mapToGlobal(clock->rect().center());
    QRect menuRect;
    QTimer::singleShot(30, [&] {
        QMenu* menu = qttest::openMenu();
        if (!menu) return;
        menuRect = menu->geometry();
        press(*menu, Qt::Key_Down, 14);  // the first Down selects row 0; row 13 is Roma
        press(*menu, Qt::Key_Return);
    });
    QTest::keyClick(clock, Qt::Key_Space);

    ASSERT_TRUE(menuRect.isValid()) << "no menu opened";
    EXPECT_EQ(menuRect.left(), atClock.x());
    EXPECT_FALSE(menuRect.contains(mouse));
    EXPECT_EQ(events, (QStringList{u"Click"_qs, u"CambioZona"_qs}));
    EXPECT_EQ(clock->get("FusoOrario").toInt(), 1);
    EXPECT_EQ(clock->get("ZonaFusoOrario").toString(), u"[GMT +01] Roma"_qs);
    EXPECT_TRUE(clock->hasFocus());
}

// The keys that click a focused clock, as a push button's and a context menu's do; other
// keys, and any key in design mode, click nothing.
TEST_F(KeyboardTest, TheClickKeysClickAndNoOthers)
{
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool runMode;
        bool clicks;
    };
    const Row rows[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, true, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true, true},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, true, true},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true, true},
        {"F10", Qt::Key_F10, Qt::NoModifier, true, false},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, true, false},
        {"A", Qt::Key_A, Qt::NoModifier, true, false},
        {"Space in design mode", Qt::Key_Space, Qt::NoModifier, false, false},
    };
    clock->setFocus();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clock->setAmbient(row.runMode, {u"MS Sans Serif", 8.25f});
        events.clear();
        EXPECT_EQ(opensMenu([&] { QTest::keyClick(clock, row.key, row.modifiers); }, row.clicks), row.clicks);
        EXPECT_EQ(events, row.clicks ? QStringList{u"Click"_qs} : QStringList{});
    }
}

// A mouse click on the read-out or on the shown zone caption lands on the label, which
// handles no clicks: no Click and no menu. A click on the rest of the surface, the caption's
// place while it is hidden among it, is the clock's.
TEST_F(KeyboardTest, AMouseClickOnALabelDoesNothing)
{
    ASSERT_EQ(clock->put("ZonaFusoOrario", u"[GMT +01] Roma"_qs), host::Status::Ok);
    const double tpp = clock->twipsPerPixel();
    auto centreOf = [&](const char* name) {
        const qthost::QtLabel* label = clock->label(QString::fromLatin1(name));
        return QPoint(qRound((label->left() + label->width() / 2) / tpp), qRound((label->top() + label->height() / 2) / tpp));
    };
    struct Row {
        const char* what;
        QPoint at;
        bool captionShown;
        bool clicks;
    };
    const Row rows[] = {
        {"the read-out", centreOf("lblClockDigit"), true, false},
        {"the zone caption", centreOf("lblZona"), true, false},
        {"the face", QPoint(clock->width() / 2, clock->height() / 2), true, true},
        {"where the hidden caption is", centreOf("lblZona"), false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(clock->put("ZonaVisible", row.captionShown), host::Status::Ok);
        ASSERT_EQ(clock->label(u"lblZona"_qs)->visible(), row.captionShown);
        qttest::settle();
        events.clear();
        EXPECT_EQ(opensMenu([&] { QTest::mouseClick(clock, Qt::LeftButton, Qt::NoModifier, row.at); }, row.clicks),
                  row.clicks);
        EXPECT_EQ(events, row.clicks ? QStringList{u"Click"_qs} : QStringList{});
    }
}

// The focused clock shows a frame in the palette's highlight colour inside its edge; without
// the focus it shows none.
TEST_F(KeyboardTest, TheFocusShows)
{
    const QColor highlight = clock->palette().color(QPalette::Highlight);
    const QPoint edges[] = {{0, clock->height() / 2}, {clock->width() - 1, clock->height() / 2},
                            {clock->width() / 2, 1}, {clock->width() / 2, clock->height() - 2}};
    struct Row {
        const char* what;
        bool focused;
    };
    for (const Row& row : {Row{"focused", true}, Row{"not focused", false}}) {
        SCOPED_TRACE(row.what);
        if (row.focused) clock->setFocus();
        else edit->setFocus();
        qttest::settle();
        ASSERT_EQ(clock->hasFocus(), row.focused);
        const QImage image = qthost::renderImage(*clock);
        for (QPoint at : edges) {
            SCOPED_TRACE(at.x() * 1000 + at.y());
            EXPECT_EQ(bool(qttest::near(image.pixelColor(at), highlight, 2)), row.focused)
                << image.pixelColor(at).name().toStdString();
        }
    }
}

}  // namespace

namespace {

// A focused clock ticking: the repaints around its hands leave the frame as a repaint of the
// whole widget paints it.
TEST(FocusFrame, RepaintsOfWhatChangedKeepIt)
{
    auto time = std::make_shared<qttest::SettableTime>(kMorning);
    qthost::ControlWidget clock;
    clock.setTimeSource(time);
    qttest::attachClock(clock);
    clock.show();
    clock.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&clock));
    clock.setFocus();
    qttest::settle();
    ASSERT_TRUE(clock.hasFocus());
    qttest::PaintRecorder recorder(clock);
    for (int second = 1; second <= 10; ++second) {
        time->set(kMorning.addSecs(second * 7));
        for (const char* method : {"GetTime", "PrintClock"}) {
            host::Status status = host::Status::Fail;
            clock.call(QString::fromLatin1(method), {}, &status);
            ASSERT_EQ(status, host::Status::Ok) << method;
        }
        qttest::settle();
    }
    EXPECT_GT(recorder.partial(), 5);
    qttest::expectSameAsAFullRepaint(clock, recorder);
}

}  // namespace
