// Closing a window or quitting the application ends the work its controls have in
// progress at once: a compass animation of the longest pause and angle, and the clock
// handler it runs inside of, both end with Unexpected at their next yield or within their
// pause. A test of a hang, so the bound is a generous wall-clock cap, not a speed goal.

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "container/qt/services/constituents.h"
#include "tests/qt/qt_fixture.h"

namespace {

constexpr int kDelayCap = 214000;  // the compass keeps no longer Delay
constexpr int kLongestAngle = 32767;
constexpr qint64 kEndsWithinMs = 500;

// A window that refuses to close while it is told to, as one holding unsaved work asks.
class Window final : public QWidget {
public:
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuseClose) event->ignore();
        else QWidget::closeEvent(event);
    }
};

// A window with a clock and a compass whose next animation would take hours.
class EndingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 400);
        clock = new qthost::ControlWidget(&window);
        compass = new qthost::ControlWidget(&window);
        qttest::attachClock(*clock);
        qttest::attachCompass(*compass);
        compass->move(400, 0);
        // Shown first: showing lays the compass out, which runs its animation.
        ASSERT_EQ(compass->put("Delay", 0), host::Status::Ok);
        window.show();
        qttest::settle();
        ASSERT_EQ(compass->put("Delay", kDelayCap), host::Status::Ok);
        ASSERT_EQ(compass->put("ImpostaAnglo", kLongestAngle), host::Status::Ok);
    }

    // Back in the application's loop, as after any of its handlers: what a close or a quit
    // ended is over, and new work runs again.
    void TearDown() override { qttest::settle(); }

    // Starts the compass animation from inside a clock handler that yields: the clock's
    // TimerStart put lays the clock out and yields, and that yield runs the animation.
    void runClockAroundAnimation()
    {
        QTimer::singleShot(0, compass, [this] {
            animationStarted.start();
            compass->call("StartStop", {}, &compassStatus);
            compassEnded = animationStarted.elapsed();
        });
        clockStatus = clock->put("TimerStart", true);
    }

    Window window;
    qthost::ControlWidget* clock = nullptr;
    qthost::ControlWidget* compass = nullptr;
    QElapsedTimer animationStarted;
    host::Status compassStatus = host::Status::Ok;
    host::Status clockStatus = host::Status::Ok;
    qint64 compassEnded = -1;
};

TEST_F(EndingTest, ClosingTheWindowEndsTheAnimationAndTheClockHandlerAtOnce)
{
    qint64 closedAt = -1;
    QTimer::singleShot(300, &window, [&] {
        closedAt = animationStarted.elapsed();
        window.close();
    });
    runClockAroundAnimation();
    ASSERT_GE(closedAt, 0) << "the window never closed";
    EXPECT_EQ(compassStatus, host::Status::Unexpected);
    EXPECT_EQ(clockStatus, host::Status::Unexpected);
    EXPECT_LT(compassEnded - closedAt, kEndsWithinMs);
}

// As a form that is still being loaded when the user quits: the animation that starts
// after the quit, before the application's loop runs again, ends at its first step too.
TEST_F(EndingTest, QuittingEndsTheAnimationAndTheApplicationLeavesItsLoop)
{
    QElapsedTimer clock;
    clock.start();
    qint64 quitAt = -1;
    host::Status secondAnimation = host::Status::Ok;
    QTimer::singleShot(0, &window, [&] {
        runClockAroundAnimation();
        compass->call("StartStop", {}, &secondAnimation);
    });
    QTimer::singleShot(300, &window, [&] {
        quitAt = clock.elapsed();
        QCoreApplication::quit();
    });
    QApplication::exec();
    const qint64 exitedAt = clock.elapsed();
    ASSERT_GE(quitAt, 0) << "the application never quit";
    EXPECT_EQ(compassStatus, host::Status::Unexpected);
    EXPECT_EQ(clockStatus, host::Status::Unexpected);
    EXPECT_EQ(secondAnimation, host::Status::Unexpected);
    EXPECT_LT(exitedAt - quitAt, kEndsWithinMs);
}

// Qt Designer closes the application (a Close event to it) before it quits, and quitting
// does nothing before the application's loop runs; the accepted close alone ends the work.
TEST_F(EndingTest, AnAcceptedCloseOfTheApplicationEndsTheAnimation)
{
    qint64 closedAt = -1;
    QTimer::singleShot(300, &window, [&] {
        closedAt = animationStarted.elapsed();
        QCloseEvent close;
        QCoreApplication::sendEvent(QCoreApplication::instance(), &close);
    });
    runClockAroundAnimation();
    ASSERT_GE(closedAt, 0) << "the application was never closed";
    EXPECT_EQ(compassStatus, host::Status::Unexpected);
    EXPECT_LT(compassEnded - closedAt, kEndsWithinMs);
}

// A quit that a window refuses ends the work in progress, and the application goes on:
// an animation started afterwards runs to its end.
TEST_F(EndingTest, AfterARefusedQuitTheControlsWorkAsBefore)
{
    window.refuseClose = true;
    host::Status afterwards = host::Status::Fail;
    QTimer::singleShot(0, &window, [this] { runClockAroundAnimation(); });
    QTimer::singleShot(300, &window, [] { QCoreApplication::quit(); });
    QTimer::singleShot(400, &window, [&] {
        ASSERT_EQ(compass->put("Delay", 0), host::Status::Ok);
        ASSERT_EQ(compass->put("ImpostaAnglo", 90), host::Status::Ok);
        compass->call("StartStop", {}, &afterwards);
        window.refuseClose = false;
        QCoreApplication::quit();
    });
    QApplication::exec();
    EXPECT_EQ(compassStatus, host::Status::Unexpected);
    EXPECT_EQ(afterwards, host::Status::Ok);
    const qthost::QtLabel* angle = compass->label("Label1");
    ASSERT_TRUE(angle);
    EXPECT_EQ(QString::fromStdU16String(angle->caption()), QString::fromUtf8(" 90\u00B0"));
}

}  // namespace
