// A time the application fixes shows at once, hands and read-out alike, and stays; a
// control widget on its own reads the same time reference as a new form.

#include <gtest/gtest.h>

#include <QTest>

#include "container/qt/render/render.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/time_services.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/embedding/embedding_fixture.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qthost::ControlWidget;
using qthost::TimeReference;

const QTime kFixed(10, 8, 30);

std::string readOut(const ControlWidget& clock)
{
    const qthost::QtLabel* label = clock.label(QStringLiteral("lblClockDigit"));
    return label ? QString::fromStdU16String(label->caption()).toStdString() : std::string();
}

// A clock in the zone of GMT+1, which the controls take as their local time: it shows the
// time it reads unshifted.
void attachUnshifted(ControlWidget& clock)
{
    qttest::attachClock(clock);
    ASSERT_EQ(clock.put(QStringLiteral("FusoOrario"), 1), host::Status::Ok);
}

// Such a clock on its own at the system clock, shown.
void showClock(ControlWidget& clock)
{
    attachUnshifted(clock);
    clock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    clock.clearFocus();  // pictures without the focus frame
    qttest::settle();
}

// A clock made reading a fixed time: what a clock at that time shows.
QImage clockMadeAt(const QDateTime& at, QSize size)
{
    ControlWidget clock;
    clock.setTimeSource(std::make_shared<qthost::FixedTime>(at));
    attachUnshifted(clock);
    clock.resize(size);
    clock.layOutNow();
    return qthost::renderImage(clock);
}

// In another zone the hands show what was written, and the read-out the same time.
TEST(FixedTime, WritingClockTimeInAnotherZoneShowsItOnHandsAndReadOut)
{
    ControlWidget clock;
    qttest::attachClock(clock);
    ASSERT_EQ(clock.put(QStringLiteral("FusoOrario"), 9), host::Status::Ok);
    ASSERT_EQ(clock.put(QStringLiteral("ClockTime"), kFixed), host::Status::Ok);
    EXPECT_NE(readOut(clock).find("10:08:30"), std::string::npos) << readOut(clock);
    clock.call(QStringLiteral("GetTime"));  // as the next tick reads the clock
    EXPECT_EQ(clock.get(QStringLiteral("ClockTime")).toDateTime().time(), kFixed);
}

TEST(FixedTime, WritingClockTimeShowsItAtOnceAndItStays)
{
    ControlWidget clock;
    showClock(clock);
    ASSERT_EQ(clock.put(QStringLiteral("ClockTime"), kFixed), host::Status::Ok);
    // No tick, no PrintClock: the read-out and the hands show it now.
    EXPECT_NE(readOut(clock).find("10:08:30"), std::string::npos) << readOut(clock);
    EXPECT_EQ(clock.get(QStringLiteral("ClockTime")).toDateTime().time(), kFixed);
    ControlWidget handsSet;  // a clock at that time whose hands were put there by hand
    handsSet.setTimeSource(std::make_shared<qthost::FixedTime>(QDateTime(QDate::currentDate(), kFixed)));
    attachUnshifted(handsSet);
    handsSet.resize(clock.size());
    handsSet.layOutNow();
    for (const auto& [name, value] : {std::pair{"Hours", 10}, {"Minutes", 8}, {"Seconds", 30}})
        ASSERT_EQ(handsSet.put(QString::fromLatin1(name), value), host::Status::Ok);
    handsSet.call(QStringLiteral("PrintClock"));
    EXPECT_EQ(qthost::renderImage(clock), qthost::renderImage(handsSet));

    // The next ticks read the same time: the clock stands still there.
    QTest::qWait(2100);
    EXPECT_NE(readOut(clock).find("10:08:30"), std::string::npos) << readOut(clock);
    EXPECT_EQ(qthost::renderImage(clock), clockMadeAt(QDateTime(QDate::currentDate(), kFixed), clock.size()));
}

TEST(FixedTime, ATimeSourceSetOnAShownClockShowsAtOnce)
{
    ControlWidget clock;
    showClock(clock);
    const QDateTime at(QDate(2026, 12, 18), kFixed);
    clock.setTimeSource(std::make_shared<qthost::FixedTime>(at));
    EXPECT_NE(readOut(clock).find("2026 10:08:30"), std::string::npos) << readOut(clock);
    EXPECT_EQ(qthost::renderImage(clock), clockMadeAt(at, clock.size()));

}

TEST(TimeReferenceDefault, AWidgetOnItsOwnReadsTheZonesTimeAsANewForm)
{
    ControlWidget widget;
    qthost::FormWidget form;
    EXPECT_EQ(widget.timeReference(), TimeReference::Zones);
    EXPECT_EQ(form.timeReference(), widget.timeReference());

    // Tokyo on its own: UTC + 9 hours, whatever the computer's zone.
    ControlWidget clock;
    qttest::attachClock(clock);
    ASSERT_EQ(clock.put(QStringLiteral("ZonaVisible"), true), host::Status::Ok);
    ASSERT_EQ(clock.put(QStringLiteral("FusoOrario"), 9), host::Status::Ok);
    ASSERT_EQ(clock.put(QStringLiteral("ZonaFusoOrario"), QStringLiteral("[GMT +09] Tokyo")), host::Status::Ok);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDateTime tokyo = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
        clock.call(QStringLiteral("PrintClock"));
        const std::string shown = readOut(clock);
        const std::string expected = tokyo.toString(QStringLiteral("HH:mm")).toStdString();
        if (shown.find(expected) != std::string::npos) return SUCCEED();
        if (attempt == 2) FAIL() << shown << " does not show " << expected;
    }
}

}  // namespace
