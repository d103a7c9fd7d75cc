// A window as a new user writes one: a main window whose central widget holds, in a nested
// layout, a clock and a compass with a slider under them, shown while the application has
// objects pending deleteLater(). Built, shown, resized, hidden and deleted 200 times, with
// the controls in the nested layout and inside each kind of Qt container. Run under ASan in
// the suite and under valgrind (ReproducerUnderValgrind), either of which reports a read of
// a widget that a DeferredDelete inside Qt's showChildren freed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "container/qt/services/time_services.h"
#include "tests/embedding/embedding_fixture.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qthost::ControlWidget;

enum class Holder { NestedLayout, ScrollArea, Splitter, TabWidget, StackedLayout };

struct Window {
    std::unique_ptr<QMainWindow> main;
    ControlWidget* clock = nullptr;
    ControlWidget* compass = nullptr;
    QSlider* slider = nullptr;
    // Deleted later: a label beside the controls, and an object of the application's.
    QPointer<QLabel> doomedLabel;
    QPointer<QObject> doomedObject;
};

// Puts both controls into holder, which goes into layout.
void hold(Holder holder, QVBoxLayout& layout, ControlWidget* clock, ControlWidget* compass)
{
    switch (holder) {
    case Holder::NestedLayout:
        layout.addWidget(clock);
        layout.addWidget(compass);
        return;
    case Holder::ScrollArea: {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        auto* inside = new QWidget;
        auto* column = new QVBoxLayout(inside);
        column->addWidget(clock);
        column->addWidget(compass);
        area->setWidget(inside);
        layout.addWidget(area);
        return;
    }
    case Holder::Splitter: {
        auto* splitter = new QSplitter;
        splitter->addWidget(clock);
        splitter->addWidget(compass);
        layout.addWidget(splitter);
        return;
    }
    case Holder::TabWidget: {
        auto* tabs = new QTabWidget;
        tabs->addTab(clock, QStringLiteral("clock"));
        tabs->addTab(compass, QStringLiteral("compass"));
        tabs->setCurrentIndex(1);
        layout.addWidget(tabs);
        return;
    }
    case Holder::StackedLayout: {
        auto* pages = new QWidget;
        auto* stack = new QStackedLayout(pages);
        stack->addWidget(clock);
        stack->addWidget(compass);
        stack->setCurrentIndex(1);
        layout.addWidget(pages);
        return;
    }
    }
}

Window build(Holder holder)
{
    Window w;
    w.main = std::make_unique<QMainWindow>();
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    auto* nested = new QWidget;
    auto* inner = new QVBoxLayout(nested);
    w.clock = new ControlWidget;
    w.compass = new ControlWidget;
    w.clock->setTimeSource(std::make_shared<qthost::FixedTime>(qttest::kMorning));
    qttest::attachClock(*w.clock);
    qttest::attachCompass(*w.compass);
    embedtest::setHeading(*w.compass, 20, 0);
    hold(holder, *inner, w.clock, w.compass);
    auto* doomed = new QLabel(QStringLiteral("going"));
    inner->addWidget(doomed);
    outer->addWidget(nested);
    w.slider = new QSlider(Qt::Horizontal);
    w.slider->setRange(0, 359);
    outer->addWidget(w.slider);
    ControlWidget* compass = w.compass;
    QObject::connect(w.slider, &QSlider::valueChanged, compass, [compass](int value) {
        compass->put(QStringLiteral("ImpostaAnglo"), value);
        compass->call(QStringLiteral("DisegnaLancetta"));
    });
    w.main->setCentralWidget(central);
    w.doomedLabel = doomed;
    w.doomedObject = new QObject(w.main.get());
    doomed->deleteLater();
    w.doomedObject->deleteLater();
    return w;
}

struct Case {
    const char* name;
    Holder holder;
};
const Case kCases[] = {
    {"NestedLayout", Holder::NestedLayout}, {"ScrollArea", Holder::ScrollArea},
    {"Splitter", Holder::Splitter},         {"TabWidget", Holder::TabWidget},
    {"StackedLayout", Holder::StackedLayout},
};

constexpr int kRounds = 200;

class Reproducer : public testing::TestWithParam<Case> {};

TEST_P(Reproducer, IsShownResizedHiddenAndDeletedTwoHundredTimes)
{
    int deletedInsideShow = 0;
    for (int round = 0; round < kRounds; ++round) {
        Window w = build(GetParam().holder);
        w.main->resize(360, 480);
        w.main->show();
        // No event ran inside show(): what the application deleted later is still there.
        deletedInsideShow += !w.doomedLabel || !w.doomedObject;
        QCoreApplication::processEvents();
        w.main->resize(300 + round % 7 * 20, 400 + round % 5 * 30);
        QCoreApplication::processEvents();
        w.slider->setValue(round % 90);
        w.main->resize(420, 360);
        qttest::settle();
        EXPECT_FALSE(w.doomedLabel);
        EXPECT_FALSE(w.compass->isHolding());
        w.main->hide();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(deletedInsideShow, 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, Reproducer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The controls behave as before inside it: a resize redraws the compass and replays its
// needle to the heading it holds; the clock shows its time.
TEST(ReproducerWindow, AResizeStillRedrawsTheCompassAndReplaysItsNeedle)
{
    Window w = build(Holder::NestedLayout);
    w.main->resize(360, 480);
    w.main->show();
    ASSERT_TRUE(embedtest::runUntil([&] { return !w.compass->isHolding(); }));
    qttest::settle();
    EXPECT_EQ(embedtest::headingCaption(*w.compass), " 20\u00B0");
    w.main->resize(400, 600);
    ASSERT_TRUE(embedtest::runUntil([&] { return !w.compass->isHolding(); }));
    qttest::settle();
    EXPECT_EQ(embedtest::headingCaption(*w.compass), " 20\u00B0");
    EXPECT_EQ(qthost::renderImage(*w.compass), embedtest::freshCompass(w.compass->size(), 20));
}

}  // namespace
