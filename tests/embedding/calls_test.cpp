// Work that reaches a compass while its needle animation yields: a slider's calls, and
// thousands of resizes. None nests inside the running animation; the compass ends where the
// application last asked, at the last size.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "container/qt/render/render.h"
#include "tests/designer/designer_fixture.h"
#include "tests/embedding/embedding_fixture.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qthost::ControlWidget;

// Sends perTurn events per turn of the event loop from a zero timer, as a user's keys or
// mouse moves arrive: inside the compass's DoEvents while it animates.
void sendEachTurn(int count, const std::function<void(int)>& send, int perTurn = 1)
{
    QTimer timer;
    int sent = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (int i = 0; i < perTurn && sent < count; ++i) send(sent++);
        if (sent == count) timer.stop();
    });
    timer.start(0);
    ASSERT_TRUE(embedtest::runUntil([&] { return sent == count; }));
}

TEST(SliderCalls, KeysAcrossTheDialEndWithTheNeedleAndLabelAtTheLastValue)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* compass = new ControlWidget;
    qttest::attachCompass(*compass);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 359);
    layout->addWidget(compass);
    layout->addWidget(slider);
    embedtest::setHeading(*compass, 0, 1);
    // The obvious code: each new value is put and drawn.
    QObject::connect(slider, &QSlider::valueChanged, compass, [compass](int value) {
        compass->put(QStringLiteral("ImpostaAnglo"), value);
        compass->call(QStringLiteral("DisegnaLancetta"));
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    slider->setFocus();

    // Posted, as the window system's keys come: they reach the slider inside the animation
    // that an earlier key started.
    int animations = 0;
    QObject::connect(slider, &QSlider::valueChanged, [&] { animations += !compass->isHolding(); });
    sendEachTurn(359, [&](int) {
        QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
    });
    ASSERT_TRUE(embedtest::runUntil([&] { return !compass->isHolding(); }));
    qttest::settle();

    EXPECT_EQ(slider->value(), 359);
    EXPECT_LT(animations, 100);  // the keys did come during animations
    EXPECT_EQ(embedtest::headingCaption(*compass), "359\u00B0");
    EXPECT_EQ(qthost::renderImage(*compass), embedtest::freshCompass(compass->size(), 359));
}

// The sample's heading with a pause per step: every layout replays a long animation.
constexpr int kHeading = 135;
constexpr int kResizes = 2000;
// Far below what 2000 nested animations take (megabytes), far above one animation's frames.
constexpr std::size_t kStackBound = 512 * 1024;

QSize sizeAt(int i) { return QSize(120 + i % 97, 100 + i % 61); }

TEST(ResizeStorm, TwoThousandResizesOfAPlainWidgetNestNothingAndEndAtTheLastSize)
{
    QWidget window;
    auto* compass = new ControlWidget(&window);
    qttest::attachCompass(*compass);
    embedtest::setHeading(*compass, kHeading, 1);
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    embedtest::StackDepth stack;
    sendEachTurn(kResizes, [&](int i) {
        stack.sample();
        compass->resize(sizeAt(i));
    });
    ASSERT_TRUE(embedtest::runUntil([&] { return !compass->isHolding(); }));
    qttest::settle();

    EXPECT_LT(stack.deepest(), kStackBound);
    const int last = sizeAt(kResizes - 1).width();
    EXPECT_EQ(compass->size(), QSize(last, last));  // squared at the last width
    EXPECT_EQ(embedtest::headingCaption(*compass), "135\u00B0");
    EXPECT_EQ(qthost::renderImage(*compass), embedtest::freshCompass(compass->size(), kHeading));
}

class DesignerResizeStorm : public designer_test::DesignerTest {};

// Dragging the lower right handle of a compass in the form designer. The moves are posted,
// as the window system's come, so that they also reach the canvas inside the animation that
// an earlier one started.
TEST_F(DesignerResizeStorm, TwoThousandMovesOfAHandleNestNothingAndEndAtTheLastSize)
{
    window->action(QStringLiteral("actionSnapToGrid"))->setChecked(false);
    form().widget().resize(700, 600);
    QString error;
    ControlWidget* compass = editor().place(QStringLiteral("Sorvent.Bussola"), QStringLiteral("Bussola"),
                                            QRect(QPoint(10, 10), QSize()), &error);
    ASSERT_NE(compass, nullptr) << error.toStdString();
    embedtest::setHeading(*compass, kHeading, 1);
    qttest::settle();

    const QPoint corner = compass->geometry().bottomRight() - QPoint(2, 2);
    QTest::mousePress(&overlay(), Qt::LeftButton, {}, canvas().toOverlay(corner));
    embedtest::StackDepth stack;
    QPoint to = corner;
    sendEachTurn(kResizes, [&](int i) {
        stack.sample();
        to = corner + QPoint(i % 150 - 60, i % 110 - 40);
        const QPoint at = canvas().toOverlay(to);
        QCoreApplication::postEvent(&overlay(), new QMouseEvent(QEvent::MouseMove, at, overlay().mapToGlobal(at),
                                                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    });
    qttest::settle();
    QTest::mouseRelease(&overlay(), Qt::LeftButton, {}, canvas().toOverlay(to));
    ASSERT_TRUE(embedtest::runUntil([&] { return !compass->isHolding(); }));
    qttest::settle();

    EXPECT_LT(stack.deepest(), kStackBound);
    EXPECT_EQ(compass->width(), compass->height());
    EXPECT_EQ(embedtest::headingCaption(*compass), "135\u00B0");
    EXPECT_EQ(qthost::renderImage(*compass), embedtest::freshCompass(compass->size(), kHeading));
}

}  // namespace

namespace {

// Inside the clock's own DoEvents (the end of its layout) a procedure waits and a function
// answers at once.
TEST(HeldCalls, AProcedureWaitsAndAFunctionAnswersWhileTheControlYields)
{
    qthost::ControlWidget clock;
    qttest::attachClock(clock);
    QVariant remainder;
    bool heldInside = false, answered = false;
    QTimer::singleShot(0, &clock, [&] {
        host::Status status = host::Status::Unexpected;
        remainder = clock.call(QStringLiteral("FMod"), {75.0, 60.0}, &status);
        answered = status == host::Status::Ok;
        (void)clock.call(QStringLiteral("PrintClock"));
        heldInside = clock.isHolding();
    });
    clock.resize(clock.width() + 30, clock.height() + 30);
    clock.layOutNow();  // the layout ends with DoEvents, where the timer fires
    EXPECT_TRUE(answered);
    EXPECT_EQ(remainder, QVariant(15.0));
    EXPECT_TRUE(heldInside);
    EXPECT_TRUE(clock.isHolding());
    ASSERT_TRUE(embedtest::runUntil([&] { return !clock.isHolding(); }));
}

}  // namespace
