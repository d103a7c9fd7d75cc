// The clock in a real Qt widget: its pixels at a fixed time, its read-out, the zone menu as
// a real QMenu, the ambient properties it reads, the cached layer of its drawing and the
// repaints of only what changed.

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "container/bag/memory_bag.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/system_colors.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qttest::kMorning;
using qttest::near;
using qttest::pixelAt;
using qttest::rgb;

class ClockWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        widget.setTimeSource(time);
        qttest::attachClock(widget);
    }

    std::shared_ptr<qttest::SettableTime> time = std::make_shared<qttest::SettableTime>(kMorning);
    qthost::ControlWidget widget;
};

// At the design size (3060 x 2895) the dial's centre is (1530, 1447.5) and its radius 1448;
// at 10:08:15 the second hand points straight right (90 degrees), the hour hand at 274 and
// the minute hand at 49.5 degrees, so each probe below sees one thing only.
TEST_F(ClockWidgetTest, PixelsAtAFixedTime)
{
    const double tpp = widget.twipsPerPixel();
    const QColor buttonFace = qthost::toQColor(host::system_color::ButtonFace, widget.palette());
    struct Probe {
        const char* what;
        double xTwips, yTwips;
        QColor expected;
    };
    const Probe probes[] = {
        {"second hand, 3/4 along it", 1530 + 0.75 * 941.2, 1447.5, rgb(0x0000FF)},
        {"border circle at nine o'clock", 1530 - 1448 * 0.98, 1447.5, rgb(0x878787)},
        {"background inside the dial", 1530 + 283, 1447.5 + 283, buttonFace},
    };
    for (qreal ratio : {1.0, 2.0}) {
        QImage image = qthost::renderImage(widget, ratio);
        ASSERT_EQ(image.size(), widget.size() * ratio);
        for (const Probe& probe : probes) {
            SCOPED_TRACE(std::string(probe.what) + " at pixel ratio " + std::to_string(ratio));
            EXPECT_TRUE(near(pixelAt(image, probe.xTwips / tpp, probe.yTwips / tpp), probe.expected));
        }
    }
}

// The read-out shows the local date and time shifted by FusoOrario - 1 hours, in the
// application's locale (C in these tests): short date, a blank, long time; the date alone
// at midnight.
TEST_F(ClockWidgetTest, ReadOutShowsTheZonesDateAndTime)
{
    struct Row {
        QTime local;
        int fusoOrario;
        const char* expected;
    };
    const Row rows[] = {
        {QTime(10, 8, 15), 0, "18 Dec 2026 09:08:15"},
        {QTime(10, 8, 15), 1, "18 Dec 2026 10:08:15"},
        {QTime(10, 8, 15), 13, "18 Dec 2026 22:08:15"},
        {QTime(23, 30, 0), 2, "19 Dec 2026 00:30:00"},
        {QTime(1, 0, 0), 0, "18 Dec 2026"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        time->set(QDateTime(kMorning.date(), row.local));
        ASSERT_EQ(widget.put("FusoOrario", row.fusoOrario), host::Status::Ok);
        const qthost::QtLabel* readOut = widget.label("lblClockDigit");
        ASSERT_TRUE(readOut);
        EXPECT_EQ(QString::fromStdU16String(readOut->caption()), QString::fromLatin1(row.expected));
    }
}

// A Date put into the zone caption reads as the read-out writes dates, in the application's
// locale: the Qt host's date text is the rule by which any Date turns into a String.
TEST(ClockZoneCaption, ADateGivenAsTheCaptionReadsAsTheReadOutWritesIt)
{
    const QDateTime morning(QDate(2026, 12, 18), QTime(6, 30, 15));
    struct Row {
        QLocale locale;
        const char* expected;  // or null: whatever the read-out shows
    };
    const Row rows[] = {
        {QLocale::c(), "18 Dec 2026 06:30:15"},
        {QLocale(QLocale::German, QLocale::Germany), nullptr},
        {QLocale(QLocale::English, QLocale::UnitedStates), nullptr},
    };
    struct RestoreTheTestsLocale {
        ~RestoreTheTestsLocale() { QLocale::setDefault(QLocale::c()); }
    } restore;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale.name().toStdString());
        QLocale::setDefault(row.locale);
        qthost::ControlWidget widget;
        widget.setTimeSource(std::make_shared<qttest::SettableTime>(morning));
        qttest::attachClock(widget);
        ASSERT_EQ(widget.put("FusoOrario", 1), host::Status::Ok);  // the read-out shows local time
        ASSERT_EQ(widget.put("ZonaFusoOrario", morning), host::Status::Ok);
        const QString caption = widget.get("ZonaFusoOrario").toString();
        EXPECT_EQ(caption, QString::fromStdU16String(widget.label("lblClockDigit")->caption()));
        EXPECT_NE(caption.indexOf(u"30:15"), -1) << caption.toStdString();
        if (row.expected) {
            EXPECT_EQ(caption, QString::fromLatin1(row.expected));
        }
    }
}

// A frame painted with the cached layer looks like the same frame painted from scratch, at
// any pixel ratio.
TEST(ClockLayer, PaintsWhatAFullReplayPaints)
{
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        auto time = std::make_shared<qttest::SettableTime>(kMorning);
        qthost::ControlWidget widget;
        widget.setTimeSource(time);
        qttest::attachClock(widget);
        qthost::renderImage(widget, ratio);  // the first frame: nothing to reuse yet
        QDateTime next = kMorning.addSecs(1);
        time->set(next);
        for (const char* method : {"GetTime", "PrintClock"}) {
            host::Status status = host::Status::Fail;
            widget.call(QString::fromLatin1(method), {}, &status);
            ASSERT_EQ(status, host::Status::Ok) << method;
        }
        QImage layered = qthost::renderImage(widget, ratio);
        // Ticks, numbers and border: 60 ticks, 12 numbers and the circle follow the hands.
        EXPECT_EQ(widget.cachedLayerOps(), 73u);

        qthost::ControlWidget fresh;
        fresh.setTimeSource(std::make_shared<qttest::SettableTime>(next));
        qttest::attachClock(fresh);
        QImage direct = qthost::renderImage(fresh, ratio);
        EXPECT_EQ(fresh.cachedLayerOps(), 0u);

        ASSERT_EQ(layered.size(), direct.size());
        int worst = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                QColor a = layered.pixelColor(x, y), b = direct.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())});
            }
        EXPECT_LE(worst, 2);
    }
}

// A clock on screen ticking for a while, through the zone's midnight (the read-out shrinks
// to the date alone for a tick) and with its zone caption shown and hidden on the way: each
// tick repaints only around the hands and the labels that changed, and what the window shows
// at the end is, pixel for pixel, what a repaint of the whole widget paints.
TEST(ClockLayer, RepaintsOfWhatChangedAddUpToAFullRepaint)
{
    const QDateTime start(kMorning.date(), QTime(0, 58, 0));
    auto time = std::make_shared<qttest::SettableTime>(start);
    qthost::ControlWidget widget;
    widget.setTimeSource(time);
    qttest::attachClock(widget);
    ASSERT_EQ(widget.put("FusoOrario", 0), host::Status::Ok);  // an hour behind local time
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    qttest::PaintRecorder recorder(widget);
    for (int second = 1; second <= 75; ++second) {
        SCOPED_TRACE(second);
        // Long enough for the minute hand to move by whole pixels too.
        time->set(start.addSecs(second * 6));
        if (second == 30 || second == 50) {
            ASSERT_EQ(widget.put("ZonaVisible", second == 30), host::Status::Ok);
        }
        for (const char* method : {"GetTime", "PrintClock"}) {
            host::Status status = host::Status::Fail;
            widget.call(QString::fromLatin1(method), {}, &status);
            ASSERT_EQ(status, host::Status::Ok) << method;
        }
        qttest::settle();
        if (second == 20) {
            EXPECT_EQ(QString::fromStdU16String(widget.label("lblClockDigit")->caption()), u"18 Dec 2026"_qs);
        }
    }
    EXPECT_GT(recorder.partial(), 60);
    qttest::expectSameAsAFullRepaint(widget, recorder);
}

// A click on the clock pops up the zone menu as a real QMenu; a QTimer chooses while the
// menu's own event loop runs, and the choice has taken effect when the click returns.
TEST_F(ClockWidgetTest, ZoneChosenThroughTheRealMenu)
{
    struct Row {
        int choose;  // -1 dismisses the menu
        int fusoOrario;
        const char* caption;
        QStringList events;
    };
    const Row rows[] = {
        {13, 1, "[GMT +01] Roma", {"Click", "CambioZona"}},
        {12, 0, "[GMT 00] Greenwich", {"Click", "CambioZona"}},
        {24, 12, "[GMT +12] Aukland", {"Click", "CambioZona"}},
        {-1, 12, "[GMT +12] Aukland", {"Click"}},
    };
    ASSERT_EQ(widget.put("ZonaVisible", true), host::Status::Ok);
    widget.show();
    QStringList events;
    QObject::connect(&widget, &qthost::ControlWidget::eventRaised,
                     [&](const QString& name) { events << name; });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        events.clear();
        int items = 0;
        QTimer::singleShot(30, [&] {
            QMenu* menu = qttest::openMenu();
            if (!menu) return;
            items = static_cast<int>(menu->actions().size());
            if (row.choose >= 0) menu->actions().at(row.choose)->trigger();
            else menu->close();
        });
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(40, 40));
        EXPECT_EQ(items, 25);
        EXPECT_EQ(events, row.events);
        EXPECT_EQ(widget.get("FusoOrario").toInt(), row.fusoOrario);
        EXPECT_EQ(widget.get("ZonaFusoOrario").toString(), QString::fromLatin1(row.caption));
        const qthost::QtLabel* zone = widget.label("lblZona");
        ASSERT_TRUE(zone);
        EXPECT_TRUE(zone->visible());
        EXPECT_EQ(QString::fromStdU16String(zone->caption()), QString::fromLatin1(row.caption));
    }
}

// Ambient UserMode decides whether a colour write redraws at once (design) or at the next
// drawing (run).
TEST_F(ClockWidgetTest, AmbientUserModeDecidesTheRedraw)
{
    for (bool runMode : {false, true}) {
        SCOPED_TRACE(runMode ? "run mode" : "design mode");
        widget.setAmbient(runMode, {});
        ASSERT_EQ(widget.put("HourColor", QColor(0, 255, 0)), host::Status::Ok);
        const auto& ops = widget.displayList();
        ASSERT_GT(ops.size(), 1u);
        const auto* hourHand = std::get_if<display::Segment>(&ops[1]);
        ASSERT_TRUE(hourHand);
        EXPECT_EQ(hourHand->color, runMode ? host::Color{0x00AFAFAF} : host::Color{0x0000FF00});
        ASSERT_EQ(widget.put("HourColor", QColor(0xAF, 0xAF, 0xAF)), host::Status::Ok);
        widget.call("PrintClock");
    }
}

// A clock loaded from an empty saved set takes the ambient font for its read-out, as a copy:
// the layout resizes the read-out's font, the form's font stays.
TEST(ClockAmbientFont, ReadOutGetsACopyOfTheFormFont)
{
    qthost::ControlWidget widget;
    widget.setAmbient(true, {u"Arial", 10.0f, true});
    widget.setTimeSource(std::make_shared<qttest::SettableTime>(kMorning));
    void* raw = nullptr;
    ASSERT_EQ(rt::createInstance(varnolt::kModule, varnolt::kClockClass, rt::Control::iid, &raw),
              host::Status::Ok);
    bag::MemoryBag empty;
    QString error;
    ASSERT_TRUE(widget.attach(rt::Ref<rt::Control>::adopt(static_cast<rt::Control*>(raw)), &empty, &error))
        << error.toStdString();
    auto font = widget.get("Font").value<host::FontRef>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), u"Arial");
    EXPECT_TRUE(font->bold());
    EXPECT_EQ(font->size(), 7.0f);  // Int(3060 / 480) + 1
}

// Cls shows the Picture at the top left over the back colour.
TEST_F(ClockWidgetTest, ClsShowsThePictureAtTheTopLeft)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    ASSERT_EQ(widget.put("Picture", picture), host::Status::Ok);
    widget.call("PrintClock");
    QImage image = qthost::renderImage(widget);
    EXPECT_TRUE(near(pixelAt(image, 3, 3), QColor(255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(image, 25, 3), qthost::toQColor(host::system_color::ButtonFace, widget.palette())));
    auto held = widget.get("Picture").value<host::PictureRef>();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->widthPixels(), 20);
}

// The read-out's BackStyle: opaque paints its back colour, transparent shows the dial.
TEST_F(ClockWidgetTest, ReadOutBackStyle)
{
    ASSERT_EQ(widget.put("DigitalBackColor", QColor(255, 255, 0)), host::Status::Ok);
    const qthost::QtLabel* readOut = widget.label("lblClockDigit");
    ASSERT_TRUE(readOut);
    const double tpp = widget.twipsPerPixel();
    // Below the text, inside the label's box.
    double x = (readOut->left() + readOut->width() / 2) / tpp;
    double y = (readOut->top() + readOut->height()) / tpp - 2;
    struct Row {
        int backStyle;
        QColor expected;
    };
    const Row rows[] = {
        {1, QColor(255, 255, 0)},
        {0, qthost::toQColor(host::system_color::ButtonFace, widget.palette())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.backStyle);
        ASSERT_EQ(widget.put("BackStyle", row.backStyle), host::Status::Ok);
        EXPECT_TRUE(near(pixelAt(qthost::renderImage(widget), x, y), row.expected));
    }
    EXPECT_EQ(widget.put("BackStyle", 2), host::Status::InvalidPropertyValue);
}

}  // namespace
