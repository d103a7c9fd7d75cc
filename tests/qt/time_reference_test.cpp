// Which time the controls read as local: the computer's (local) or UTC + 1 hour (zones),
// at a fixed instant on computers in New York and in Rome; and how forms and their
// documents carry the choice.

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "container/qt/services/constituents.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/timer_hub.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/widgets/sample_form.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qthost::TimeReference;

// The process runs in zone tz (an IANA name) while it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        if (const char* was = std::getenv("TZ")) previous_ = was;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

QDateTime utc(int month, int hour) { return QDateTime(QDate(2026, month, 1), QTime(hour, 0), Qt::UTC); }

// A clock on "[GMT +09] Tokyo" (or another zone) shows the zone's time under zones, on any
// computer; under local it shows the computer's time shifted as if the computer ran on
// GMT+1, so even in Rome it is an hour off in summer.
TEST(TimeReference, ZonesShowTheirOwnTimeOnAnyComputer)
{
    struct Row {
        const char* tz;
        TimeReference reference;
        QDateTime at;  // the instant, in UTC
        int fusoOrario;
        const char* readOut;  // C locale
        double hours;         // the hour hand's value: FusoOrario + the read hour modulo 12 - 1
    };
    const Row rows[] = {
        // 1 July, 12:00 UTC: New York reads 08:00 (EDT), Rome 14:00 (CEST).
        {"America/New_York", TimeReference::Zones, utc(7, 12), 9, "1 Jul 2026 21:00:00", 9},
        {"Europe/Rome", TimeReference::Zones, utc(7, 12), 9, "1 Jul 2026 21:00:00", 9},
        {"America/New_York", TimeReference::Local, utc(7, 12), 9, "1 Jul 2026 16:00:00", 16},
        {"Europe/Rome", TimeReference::Local, utc(7, 12), 9, "1 Jul 2026 22:00:00", 10},
        {"America/New_York", TimeReference::Zones, utc(7, 12), 1, "1 Jul 2026 13:00:00", 1},
        {"America/New_York", TimeReference::Local, utc(7, 12), 1, "1 Jul 2026 08:00:00", 8},
        {"America/New_York", TimeReference::Zones, utc(7, 12), -5, "1 Jul 2026 07:00:00", -5},
        {"Europe/Rome", TimeReference::Zones, utc(7, 23), 12, "2 Jul 2026 11:00:00", 11},
        // 1 January: Rome's local time is GMT+1, and both references agree there.
        {"Europe/Rome", TimeReference::Local, utc(1, 12), 1, "1 Jan 2026 13:00:00", 1},
        {"Europe/Rome", TimeReference::Zones, utc(1, 12), 1, "1 Jan 2026 13:00:00", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tz) + " " + std::string(doc::timeReferenceName(row.reference)) + " " +
                     row.readOut);
        ScopedTimeZone zone(row.tz);
        qthost::ControlWidget clock;
        QDateTime at = row.at;
        clock.setTimeSource(std::make_shared<qthost::SystemTime>(row.reference, [at] { return at; }));
        qttest::attachClock(clock);
        ASSERT_EQ(clock.put("FusoOrario", row.fusoOrario), host::Status::Ok);
        EXPECT_EQ(QString::fromStdU16String(clock.label("lblClockDigit")->caption()).toStdString(), row.readOut);
        EXPECT_NEAR(clock.get("Hours").toDouble(), row.hours, 1e-3);
        EXPECT_NEAR(clock.get("Minutes").toDouble(), 0, 1e-3);
        EXPECT_NEAR(clock.get("Seconds").toDouble(), 0, 1e-3);
    }
}

// Without a fixed instant the system clock reads now: zones is UTC + 1 hour.
TEST(TimeReference, TheSystemClockByDefault)
{
    qthost::SystemTime zones(TimeReference::Zones);
    const qint64 expected = QDateTime::currentDateTimeUtc().addSecs(3600).toMSecsSinceEpoch();
    const QDateTime read = zones.readsNow();
    EXPECT_NEAR(double(QDateTime(read.date(), read.time(), Qt::UTC).toMSecsSinceEpoch()), double(expected), 2000);
    EXPECT_EQ(qthost::systemTime(TimeReference::Zones), qthost::systemTime(TimeReference::Zones));
    EXPECT_NE(qthost::systemTime(TimeReference::Zones), qthost::systemTime(TimeReference::Local));
}

// The Qt host's time sources read the time of day rounded down to a Single, as the
// headless host does: in the last millisecond of a day or of a second the reading stays in
// it, so a clock's current hour stays 23 and its current second 59.
TEST(TimeReference, TheTimeOfDayNeverRunsAhead)
{
    for (const QTime& time : {QTime(23, 59, 59, 999), QTime(10, 0, 59, 999)}) {
        SCOPED_TRACE(time.toString(u"HH:mm:ss.zzz"_qs).toStdString());
        const double exact = time.msecsSinceStartOfDay() / 1000.0;
        const QDateTime utc(QDate(2026, 1, 1), time.addSecs(-3600), Qt::UTC);
        qthost::FixedTime fixed(QDateTime(QDate(2026, 1, 1), time));
        qthost::SystemTime zones(TimeReference::Zones, [utc] { return utc; });
        for (host::TimeSource* source : {static_cast<host::TimeSource*>(&fixed), static_cast<host::TimeSource*>(&zones)}) {
            const double read = source->secondsSinceMidnight();
            EXPECT_LE(read, exact);
            EXPECT_GT(read, exact - 0.01);
            EXPECT_EQ(std::floor(read), std::floor(exact));
        }
    }
}

class FormTimeReference : public ::testing::Test {
protected:
    // The reference every control of form reads.
    static void expectControlsRead(qthost::FormWidget& form, TimeReference reference)
    {
        ASSERT_FALSE(form.controls().isEmpty());
        for (qthost::ControlWidget* control : form.controls())
            EXPECT_EQ(control->timeReference(), reference) << control->objectName().toStdString();
    }

    rt::Loader loader{{CTL_TEST_REGISTRY}};
    QTemporaryDir dir;
};

// The sample form and a new form read zones and save it; a document without the field reads
// local and saves without it; a reference given at loading replaces the document's.
TEST_F(FormTimeReference, FormsAndDocumentsCarryIt)
{
    QString error;
    const QString sample = dir.filePath(u"sample.json"_qs);
    {
        qthost::FormWidget form;
        EXPECT_EQ(form.timeReference(), TimeReference::Zones);
        ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
        expectControlsRead(form, TimeReference::Zones);
        doc::FormDocument saved;
        ASSERT_TRUE(form.toDocument(saved, &error)) << error.toStdString();
        EXPECT_EQ(saved.timeReference, TimeReference::Zones);
        ASSERT_TRUE(form.saveFile(sample, &error)) << error.toStdString();
    }

    struct Row {
        const char* what;
        std::optional<TimeReference> inDocument;
        std::optional<TimeReference> given;  // to loadFile
        TimeReference read;
        std::optional<TimeReference> saved;
    };
    const Row rows[] = {
        {"no field", std::nullopt, std::nullopt, TimeReference::Local, std::nullopt},
        {"zones", TimeReference::Zones, std::nullopt, TimeReference::Zones, TimeReference::Zones},
        {"local", TimeReference::Local, std::nullopt, TimeReference::Local, TimeReference::Local},
        {"no field, zones given", std::nullopt, TimeReference::Zones, TimeReference::Zones, TimeReference::Zones},
        {"zones, local given", TimeReference::Zones, TimeReference::Local, TimeReference::Local, TimeReference::Local},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        doc::FormDocument document;
        std::string why;
        ASSERT_TRUE(doc::load(sample.toStdString(), qthost::decodePicture, document, why)) << why;
        document.timeReference = row.inDocument;
        const QString file = dir.filePath(u"form.json"_qs);
        ASSERT_TRUE(doc::save(file.toStdString(), document, why)) << why;

        qthost::FormWidget form;
        ASSERT_TRUE(form.loadFile(loader, file, &error, row.given)) << error.toStdString();
        EXPECT_EQ(form.timeReference(), row.read);
        expectControlsRead(form, row.read);
        doc::FormDocument saved;
        ASSERT_TRUE(form.toDocument(saved, &error)) << error.toStdString();
        EXPECT_EQ(saved.timeReference, row.saved);
    }

    // Set on a form, it reaches the controls it holds.
    qthost::FormWidget form;
    ASSERT_TRUE(form.loadFile(loader, sample, &error)) << error.toStdString();
    form.setTimeReference(TimeReference::Local);
    expectControlsRead(form, TimeReference::Local);
}

// The clocks keep telling the time at the last second of the year 9999 UTC and past it:
// the sample form opens then (its zones run an hour on, into the year 10000), and a running
// clock crossing into that year goes on drawing its hands and writing its read-out.
TEST_F(FormTimeReference, ClocksTellTheTimeIntoTheYear10000)
{
    auto at = std::make_shared<QDateTime>(QDate(9999, 12, 31), QTime(23, 59, 50), Qt::UTC);
    qthost::TimerHub::instance().hold(true);
    qthost::FormWidget form;
    form.setTimeSource(std::make_shared<qthost::SystemTime>(TimeReference::Zones, [at] { return *at; }));
    QString error;
    ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
    qthost::ControlWidget* clock = form.control(u"Clock1"_qs);
    ASSERT_TRUE(clock);
    auto readOut = [&] { return QString::fromStdU16String(clock->label(u"lblClockDigit"_qs)->caption()).toStdString(); };
    EXPECT_EQ(readOut(), "1 Jan 10000 00:59:50");

    // The zones' time at 23:59:59 and then at 00:00:01 of the next year.
    for (const auto& [utc, shown] : {std::pair{QTime(22, 59, 59), "31 Dec 9999 23:59:59"},
                                     std::pair{QTime(23, 0, 1), "1 Jan 10000 00:00:01"}}) {
        SCOPED_TRACE(shown);
        *at = QDateTime(QDate(9999, 12, 31), utc, Qt::UTC);
        const long rounds = qthost::TimerHub::instance().rounds();
        qthost::TimerHub::instance().fireNow(1000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qthost::TimerHub::instance().rounds() > rounds; }, 2000));
        qttest::settle();
        EXPECT_EQ(readOut(), shown);
        EXPECT_GT(clock->displayList().size(), 60u) << "the face was cleared and not drawn again";
        EXPECT_NEAR(clock->get("Seconds").toDouble(), utc.second(), 1e-3);
    }
    qthost::TimerHub::instance().hold(false);
}

}  // namespace
