// What a control tells assistive technology as it changes, with Qt's accessibility bridge
// active (a real X server and a session bus: in_session.sh runs this): a clock's new
// read-out after a tick, at most one value a second however fast the value changes (a
// compass's needle turn) and always the last one, and a new description or name at once.
// The events are caught with an update handler, as Qt's own tests catch them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <cstdio>
#include <vector>

#include "clock/clock_class.h"
#include "compass/module.h"
#include "container/qt/services/time_services.h"
#include "container/qt/widgets/accessible_control.h"
#include "container/qt/widgets/control_widget.h"
#include "runtime/server.h"

namespace {

struct Caught {
    QAccessible::Event type;
    QObject* object;
    QVariant value;  // of a value change
    qint64 atMs;
};

std::vector<Caught> caught;
QElapsedTimer sinceStart;

void record(QAccessibleEvent* event)
{
    QVariant value;
    if (event->type() == QAccessible::ValueChanged) value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    caught.push_back({event->type(), event->object(), value, sinceStart.elapsed()});
}

std::vector<Caught> caughtFrom(const QObject* object, QAccessible::Event type)
{
    std::vector<Caught> out;
    for (const Caught& event : caught)
        if (event.object == object && event.type == type) out.push_back(event);
    return out;
}

// A clock the test moves by hand.
class SettableTime final : public host::TimeSource {
public:
    explicit SettableTime(QDateTime at) : at_(std::move(at)) {}
    void set(QDateTime at) { at_ = std::move(at); }
    host::Single secondsSinceMidnight() override
    {
        return static_cast<host::Single>(at_.time().msecsSinceStartOfDay() / 1000.0);
    }
    host::Date now() override { return qthost::toDate(at_); }

private:
    QDateTime at_;
};

void attach(qthost::ControlWidget& widget, const rt::ModuleDescription& module, const rt::ClassDescription& cls)
{
    void* raw = nullptr;
    ASSERT_EQ(rt::createInstance(module, cls, rt::Control::iid, &raw), host::Status::Ok);
    QString error;
    ASSERT_TRUE(widget.attach(rt::Ref<rt::Control>::adopt(static_cast<rt::Control*>(raw)), nullptr, &error))
        << error.toStdString();
}

const QDateTime kMorning(QDate(2026, 12, 18), QTime(10, 8, 15));

class AccessibilityEvents : public ::testing::Test {
protected:
    void SetUp() override { caught.clear(); }
};

// The clock's timer ticks on the wall clock's seconds; the read-out of the second after the
// one it showed arrives as the value.
TEST_F(AccessibilityEvents, AValueChangeArrivesAfterATick)
{
    auto time = std::make_shared<SettableTime>(kMorning);
    qthost::ControlWidget clock;
    clock.setObjectName(u"Clock1"_qs);
    clock.setTimeSource(time);
    attach(clock, varnolt::kModule, varnolt::kClockClass);
    ASSERT_EQ(clock.put("FusoOrario", 1), host::Status::Ok);
    clock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    time->set(kMorning.addSecs(1));
    const QString next = u"18 Dec 2026 10:08:16"_qs;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const Caught& event : caughtFrom(&clock, QAccessible::ValueChanged))
                if (event.value == next) return true;
            return false;
        },
        3000))
        << "no value change to " << next.toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&clock)->text(QAccessible::Value), next);
}

// The needle's angle changes with every degree of every turn; for two and a half seconds of
// turns, assistive technology hears of it at most once a second, and of the last angle always.
TEST_F(AccessibilityEvents, AtMostOneValueASecondAndTheLastOneAlways)
{
    qthost::ControlWidget compass;
    attach(compass, sorvent::kModule, sorvent::kBussolaClass);
    compass.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compass));
    ASSERT_EQ(compass.put("Delay", 0), host::Status::Ok);
    QTest::qWait(qthost::AccessibleAnnouncer::kValueIntervalMs);
    caught.clear();
    QElapsedTimer turning;
    turning.start();
    int angle = 0;
    while (turning.elapsed() < 2500) {
        angle = angle % 350 + 10;
        ASSERT_EQ(compass.put("ImpostaAnglo", angle), host::Status::Ok);
        compass.call("DisegnaLancetta");
        QTest::qWait(10);
    }
    const qint64 turned = turning.elapsed();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto values = caughtFrom(&compass, QAccessible::ValueChanged);
            return !values.empty() && values.back().value == QVariant(angle);
        },
        3000))
        << "the last angle, " << angle << ", never came";
    const auto values = caughtFrom(&compass, QAccessible::ValueChanged);
    EXPECT_GE(values.size(), 3u);
    EXPECT_LE(static_cast<qint64>(values.size()), 2 + turned / 1000) << "turns for " << turned << " ms";
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i].atMs - values[i - 1].atMs, 990) << "event " << i;
}

// A new zone caption is a new description, a new widget name a new name, each told at once.
TEST_F(AccessibilityEvents, DescriptionAndNameChangesAtOnce)
{
    qthost::ControlWidget clock;
    clock.setTimeSource(std::make_shared<SettableTime>(kMorning));
    attach(clock, varnolt::kModule, varnolt::kClockClass);
    ASSERT_EQ(clock.put("ZonaVisible", true), host::Status::Ok);
    QTest::qWait(50);
    caught.clear();
    ASSERT_EQ(clock.put("ZonaFusoOrario", u"[GMT +09] Tokyo"_qs), host::Status::Ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caughtFrom(&clock, QAccessible::DescriptionChanged).empty(); }, 1000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&clock)->text(QAccessible::Description), u"[GMT +09] Tokyo"_qs);

    clock.setObjectName(u"Tokyo"_qs);
    EXPECT_EQ(caughtFrom(&clock, QAccessible::NameChanged).size(), 1u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&clock)->text(QAccessible::Name), u"Tokyo (Delvaro.Clock)"_qs);
    clock.setObjectName(u"Tokyo"_qs);
    EXPECT_EQ(caughtFrom(&clock, QAccessible::NameChanged).size(), 1u) << "the same name again is no change";
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    sinceStart.start();
    // The bridge turns on once it has found the accessibility bus.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) {
        std::fprintf(stderr, "accessibility is not active: is there a session bus with at-spi2-core?\n");
        return 1;
    }
    QAccessible::installUpdateHandler(&record);
    int result = RUN_ALL_TESTS();
    QAccessible::installUpdateHandler(nullptr);
    rt::releaseThreadData();
    return result;
}
