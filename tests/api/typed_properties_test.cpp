// Every property of the typed classes written and read back, through QObject::setProperty()
// and property() (as forms, Qt Designer and QML reach them) and through the typed members,
// with the change signal each write gives; and the errors: a value the control refuses, a
// write to a closed control, a call that fails.

#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPixmap>
#include <QSignalSpy>
#include <ctlhost/clock.h>
#include <ctlhost/compass.h>
#include <functional>

namespace {

QPixmap redSquare()
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    return pixmap;
}

// What a value is, for a comparison: pictures by size and one pixel, fonts by size and
// weight (the face shown may be a substitute), the rest as themselves.
QVariant comparable(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QPixmap) {
        const QImage image = v.value<QPixmap>().toImage();
        return QStringLiteral("%1x%2 %3").arg(image.width()).arg(image.height()).arg(image.isNull() ? 0 : image.pixel(0, 0));
    }
    if (v.metaType().id() == QMetaType::QFont) {
        const QFont font = v.value<QFont>();
        return QStringLiteral("%1 %2").arg(font.pointSizeF()).arg(font.bold());
    }
    return v;
}

struct Row {
    const char* name;  // the Qt property
    QVariant value;    // written, and read back
    std::function<bool(ctlhost::TypedControl&, const QVariant&)> typedSet;
    std::function<QVariant(ctlhost::TypedControl&)> typedGet;
};

template <typename Typed, typename T>
Row row(const char* name, T value, bool (Typed::*set)(std::conditional_t<std::is_scalar_v<T>, T, const T&>),
        T (Typed::*get)() const)
{
    return {name, QVariant::fromValue(value),
            [set](ctlhost::TypedControl& w, const QVariant& v) { return (static_cast<Typed&>(w).*set)(v.value<T>()); },
            [get](ctlhost::TypedControl& w) { return QVariant::fromValue((static_cast<Typed&>(w).*get)()); }};
}

void expectRoundTrips(ctlhost::TypedControl& widget, const std::vector<Row>& rows)
{
    const QMetaObject* meta = widget.metaObject();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QMetaProperty property = meta->property(meta->indexOfProperty(r.name));
        ASSERT_TRUE(property.isValid());
        QSignalSpy changed(&widget, property.notifySignal());

        EXPECT_TRUE(widget.setProperty(r.name, r.value));
        EXPECT_EQ(widget.errorString(), QString());
        EXPECT_EQ(comparable(widget.property(r.name)), comparable(r.value));
        ASSERT_EQ(changed.count(), 1);  // once, whether or not the control reported it too
        EXPECT_EQ(comparable(changed.at(0).at(0)), comparable(r.value));

        EXPECT_TRUE(r.typedSet(widget, r.value));
        EXPECT_EQ(comparable(r.typedGet(widget)), comparable(r.value));
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST(TypedProperties, EveryClockPropertyRoundTrips)
{
    using ctlhost::Clock;
    Clock clock;
    ASSERT_TRUE(clock.isLoaded());
    // ClockTime keeps the time of day only: it reads back on the day dates count from.
    const QDateTime time(QDate(1899, 12, 30), QTime(10, 20, 30));
    expectRoundTrips(clock, {
        row<Clock, bool>("timerStart", false, &Clock::setTimerStart, &Clock::timerStart),
        row<Clock, int>("fusoOrario", 3, &Clock::setFusoOrario, &Clock::fusoOrario),
        row<Clock, QString>("zonaFusoOrario", "[GMT +03] Mosca", &Clock::setZonaFusoOrario, &Clock::zonaFusoOrario),
        row<Clock, bool>("showLetters", false, &Clock::setShowLetters, &Clock::showLetters),
        row<Clock, QColor>("hourColor", QColor(255, 0, 0), &Clock::setHourColor, &Clock::hourColor),
        row<Clock, QColor>("minuteColor", QColor(0, 128, 0), &Clock::setMinuteColor, &Clock::minuteColor),
        row<Clock, QColor>("secondColor", QColor(0, 0, 255), &Clock::setSecondColor, &Clock::secondColor),
        row<Clock, double>("hours", 7.5, &Clock::setHours, &Clock::hours),
        row<Clock, double>("minutes", 15.25, &Clock::setMinutes, &Clock::minutes),
        row<Clock, double>("seconds", 42, &Clock::setSeconds, &Clock::seconds),
        row<Clock, QColor>("minuteTickColor", QColor(1, 2, 3), &Clock::setMinuteTickColor, &Clock::minuteTickColor),
        row<Clock, QColor>("hourTickColor", QColor(4, 5, 6), &Clock::setHourTickColor, &Clock::hourTickColor),
        row<Clock, QColor>("borderColor", QColor(7, 8, 9), &Clock::setBorderColor, &Clock::borderColor),
        row<Clock, QColor>("backColor", QColor(255, 255, 0), &Clock::setBackColor, &Clock::backColor),
        row<Clock, QDateTime>("clockTime", time, &Clock::setClockTime, &Clock::clockTime),
        row<Clock, QPixmap>("picture", redSquare(), &Clock::setPicture, &Clock::picture),
        row<Clock, QColor>("digitalBackColor", QColor(10, 20, 30), &Clock::setDigitalBackColor, &Clock::digitalBackColor),
        row<Clock, QColor>("digitalForeColor", QColor(30, 20, 10), &Clock::setDigitalForeColor, &Clock::digitalForeColor),
        row<Clock, bool>("zonaVisible", true, &Clock::setZonaVisible, &Clock::zonaVisible),
        row<Clock, QFont>("controlFont", QFont("Courier New", 14, QFont::Bold), &Clock::setControlFont, &Clock::controlFont),
        row<Clock, int>("backStyle", 1, &Clock::setBackStyle, &Clock::backStyle),
    });
}

// The compass's two properties cannot be read from the control: they read back what was
// last written through the class.
TEST(TypedProperties, CompassWriteOnlyPropertiesReadTheLastValueWritten)
{
    using ctlhost::Compass;
    Compass compass;
    ASSERT_TRUE(compass.isLoaded());
    EXPECT_EQ(compass.impostaAnglo(), 0);
    EXPECT_FALSE(compass.get("ImpostaAnglo").isValid());  // the control's own answer
    compass.setDelay(0);  // no animation, so the needle turns at once
    expectRoundTrips(compass, {
        row<Compass, int>("delay", 0, &Compass::setDelay, &Compass::delay),
        row<Compass, int>("impostaAnglo", 135, &Compass::setImpostaAnglo, &Compass::impostaAnglo),
    });
}

// A value the control refuses: false from the typed setter and from setProperty's path
// alike, the error text, a warning in the category, the old value kept, no change signal.
TEST(TypedProperties, RefusedWritesReportTheControlsError)
{
    ctlhost::Clock clock;
    clock.setObjectName("Clock1");
    ASSERT_TRUE(clock.setBackStyle(0));
    QSignalSpy changed(&clock, &ctlhost::Clock::backStyleChanged);
    QStringList warnings;
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && QByteArray(context.category) == "ctlhost.control") *sink << text;
    });

    EXPECT_FALSE(clock.setBackStyle(2));
    EXPECT_TRUE(clock.errorString().contains("BackStyle")) << clock.errorString().toStdString();
    EXPECT_TRUE(clock.errorString().contains("InvalidPropertyValue")) << clock.errorString().toStdString();
    clock.setProperty("backStyle", 7);
    EXPECT_EQ(clock.backStyle(), 0);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].startsWith("Clock1 (Delvaro.Clock): writing BackStyle")) << warnings[0].toStdString();

    // After a failure, a success clears the error.
    EXPECT_TRUE(clock.setBackStyle(1));
    EXPECT_EQ(clock.errorString(), QString());

    // A closed control refuses everything; getters give default values.
    clock.close();
    EXPECT_FALSE(clock.setHours(3));
    EXPECT_TRUE(clock.errorString().contains("Unexpected")) << clock.errorString().toStdString();
    EXPECT_EQ(clock.hours(), 0.0);
    EXPECT_FALSE(clock.errorString().isEmpty());
    EXPECT_FALSE(clock.reset());
    bool ok = true;
    clock.sine(30, &ok);
    EXPECT_FALSE(ok);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.size(), 3);  // the closed control's write
}

// A change the control reports on its own (a write by name, not through the typed class)
// reaches the change signal with the new value; events reach their signals.
TEST(TypedProperties, ControlReportedChangesAndEventsReachTheSignals)
{
    ctlhost::Clock clock;
    QSignalSpy backColor(&clock, &ctlhost::Clock::backColorChanged);
    QSignalSpy zone(&clock, &ctlhost::Clock::cambioZona);
    ASSERT_EQ(clock.put("BackColor", QColor(0, 0, 255)), host::Status::Ok);
    ASSERT_EQ(backColor.count(), 1);
    EXPECT_EQ(backColor.at(0).at(0).value<QColor>(), QColor(0, 0, 255));
    EXPECT_TRUE(clock.setZonaFusoOrario("[GMT +01] Roma"));
    EXPECT_EQ(zone.count(), 1);
}

// Methods: results, by-reference arguments written back, and a failing call's status.
TEST(TypedProperties, MethodsGiveResultsAndWriteBackByReference)
{
    ctlhost::Clock clock;
    bool ok = false;
    EXPECT_NEAR(clock.sine(30, &ok), 0.5, 1e-9);
    EXPECT_TRUE(ok);
    double number = 7;
    double divisor = 3;
    EXPECT_NEAR(clock.fMod(number, divisor, &ok), 1, 1e-9);
    EXPECT_TRUE(ok);
    double negative = -2;
    EXPECT_EQ(clock.sign(negative), -1);
    double zero = 0;
    clock.fMod(number, zero, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(clock.errorString().contains("FMod")) << clock.errorString().toStdString();
    EXPECT_TRUE(clock.reset());
}

}  // namespace
