// Run and back: F5 runs fresh instances read from the design in a window of their own, in
// run mode, with the events they raise in the log; Shift+F5 or closing that window comes
// back to the design as it was. Switching mode tells the controls, so a colour written in
// design mode shows at once and in run mode at the next tick.

#include <QTimer>

#include "container/qt/designer/event_log.h"
#include "container/qt/designer/form_items.h"
#include "container/qt/designer/run_window.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/designer/designer_fixture.h"
#include "tests/support/test_control.h"

namespace designer_test {
namespace {

// Pixels of exactly this colour's neighbourhood in what the widget shows.
int pixelsNear(QWidget& widget, const QColor& color)
{
    QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qttest::near(image.pixelColor(x, y), color, 24)) ++count;
    return count;
}

const QColor kMagenta(255, 0, 255);

// A fixed time that counts how often a clock reads it: once at each tick.
class CountingTime final : public host::TimeSource {
public:
    host::Single secondsSinceMidnight() override
    {
        ++reads;
        return fixed.secondsSinceMidnight();
    }
    host::Date now() override { return fixed.now(); }

    qttest::SettableTime fixed{qttest::kMorning};
    int reads = 0;
};

class RunTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        clock = placeClock({16, 16});
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(placeCompass({240, 16}));
        QString error;
        ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("ZonaFusoOrario"), QStringLiteral("[GMT +03] Mosca"), &error));
    }
    qthost::ControlWidget* running(const char* name) const
    {
        qthost::RunWindow* run = window->runWindow();
        return run ? run->form().control(QString::fromLatin1(name)) : nullptr;
    }

    QPointer<qthost::ControlWidget> clock;
};

TEST_F(RunTest, RunningAndComingBackLeavesTheDesignAsItWas)
{
    const std::string before = documentText();
    trigger("actionRun");
    qthost::RunWindow* run = window->runWindow();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(run));
    qthost::ControlWidget* runClock = running("Clock1");
    ASSERT_NE(runClock, nullptr);
    EXPECT_NE(runClock, clock.data());  // a fresh instance
    EXPECT_TRUE(runClock->userMode());
    EXPECT_FALSE(clock->userMode());
    EXPECT_EQ(runClock->get(QStringLiteral("ZonaFusoOrario")).toString(), QStringLiteral("[GMT +03] Mosca"));
    doc::FormDocument ran;
    ASSERT_TRUE(qthost::itemsDocument(run->form(), ran, nullptr));
    std::string ranText, why;
    ASSERT_TRUE(doc::serialize(ran, ranText, why));
    EXPECT_EQ(ranText, before);
    EXPECT_FALSE(canvas().isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("actionDelete"))->isEnabled());

    // A click reaches the running clock: its Click, then its zone menu, which we close.
    QTimer::singleShot(50, [] {
        if (QMenu* menu = qttest::openMenu()) menu->close();
    });
    QTest::mouseClick(runClock, Qt::LeftButton, {}, QPoint(40, 40));
    QList<qthost::EventLog::Entry> logged = window->eventLog().entries();
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_EQ(logged.back().control, QStringLiteral("Clock1"));
    EXPECT_EQ(logged.back().event, QStringLiteral("Click"));
    EXPECT_TRUE(logged.back().time.isValid());

    // Shift+F5 in the running window ends the run.
    run->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run));
    QTest::keyClick(run, Qt::Key_F5, Qt::ShiftModifier);
    qttest::settle();
    EXPECT_EQ(window->runWindow(), nullptr);
    EXPECT_TRUE(canvas().isEnabled());
    EXPECT_EQ(documentText(), before);
    EXPECT_EQ(form().item(QStringLiteral("Clock1")), clock.data());
    EXPECT_FALSE(clock->userMode());

    // Closing the running window ends the run as well.
    trigger("actionRun");
    ASSERT_NE(window->runWindow(), nullptr);
    window->runWindow()->close();
    qttest::settle();
    EXPECT_EQ(window->runWindow(), nullptr);
    EXPECT_EQ(documentText(), before);
    EXPECT_EQ(window->undoStack().count(), 3);  // running is no edit
}

TEST_F(RunTest, AColourShowsAtOnceInDesignModeAndAtTheNextTickInRunMode)
{
    QString error;
    // No tick redraws the design's clock meanwhile: what shows is the edit's own drawing.
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("TimerStart"), false, &error));
    qttest::settle();
    ASSERT_EQ(pixelsNear(*clock, kMagenta), 0);
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("HourColor"), kMagenta, &error)) << error.toStdString();
    qttest::settle();
    EXPECT_GT(pixelsNear(*clock, kMagenta), 20);  // the hour hand, redrawn at once
    window->undoStack().undo();
    qttest::settle();
    EXPECT_EQ(pixelsNear(*clock, kMagenta), 0);

    // In run mode the clock ticks (TimerStart) and the new colour waits for the next tick.
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("TimerStart"), true, &error));
    trigger("actionRun");
    qthost::ControlWidget* runClock = running("Clock1");
    ASSERT_NE(runClock, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->runWindow()));
    // Right after a tick, so that the next one is most of a second away.
    auto counting = std::make_shared<CountingTime>();
    window->runWindow()->form().setTimeSource(counting);
    // The first read may be a layout's; the next one is a tick's.
    for (int ticks = 0; ticks < 2; ++ticks) {
        const int seen = counting->reads;
        ASSERT_TRUE(QTest::qWaitFor([&] { return counting->reads > seen; }, 2500));
    }
    ASSERT_EQ(runClock->put(QStringLiteral("HourColor"), kMagenta), host::Status::Ok);
    qttest::settle();
    EXPECT_EQ(pixelsNear(*runClock, kMagenta), 0);  // not yet
    const int reads = counting->reads;
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsNear(*runClock, kMagenta) > 20; }, 2500));  // the tick drew it
    EXPECT_GT(counting->reads, reads);
    window->stopRun();
}

// Every sited control hears that ambient UserMode changed; the clock reads it at each
// redraw, so its PrintIfAmbient follows the mode.
TEST(AmbientMode, SwitchingTellsEveryControlAndTheClockFollows)
{
    rt::Loader loader(testRegistries());
    qthost::FormWidget form;
    form.setTimeSource(std::make_shared<qttest::SettableTime>(qttest::kMorning));
    form.setUserMode(false);
    QString error;
    qthost::ControlWidget* clock = form.addControl(loader, QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock1"), {0, 0}, &error);
    ASSERT_NE(clock, nullptr) << error.toStdString();
    ASSERT_EQ(clock->put(QStringLiteral("TimerStart"), false), host::Status::Ok);
    auto* gauge = new qthost::ControlWidget(&form);  // on its own it starts in run mode
    qttest::attach(*gauge, testing_support::kGaugeModule, testing_support::kGaugeClass);
    form.setUserMode(false);
    form.show();

    auto hourHandColor = [&] {
        const auto* hand = std::get_if<display::Segment>(&clock->displayList()[1]);
        return hand ? hand->color : host::Color{};
    };
    const struct {
        bool runMode;
        std::uint32_t written;
        std::uint32_t drawn;
    } kRows[] = {
        {true, 0x0000FF00, 0x00AFAFAF},   // run mode: the write waits for the next drawing
        {false, 0x00FF0000, 0x00FF0000},  // design mode again: at once
        {true, 0x000000FF, 0x00FF0000},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.runMode ? "run mode" : "design mode");
        gauge->put(QStringLiteral("Caption"), QString());
        form.setUserMode(row.runMode);
        EXPECT_EQ(gauge->get(QStringLiteral("Caption")).toString(), QStringLiteral("ambient UserMode"));
        ASSERT_EQ(clock->put(QStringLiteral("HourColor"), static_cast<int>(row.written)), host::Status::Ok);
        EXPECT_EQ(hourHandColor(), host::Color{row.drawn});
    }
    // Setting the same mode again is no change, and nobody is told.
    gauge->put(QStringLiteral("Caption"), QString());
    form.setUserMode(true);
    EXPECT_EQ(gauge->get(QStringLiteral("Caption")).toString(), QString());
    form.clear();
}

}  // namespace
}  // namespace designer_test
