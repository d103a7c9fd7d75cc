// What assistive technology reads of a clock and a compass through Qt's accessibility API:
// role, name, value and description from what the control shows, its labels as children,
// and the press action of a control that takes clicks. (That changes are announced needs an
// active accessibility bridge: tests/e2e/accessibility_events_test.cpp.)

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "tests/qt/qt_fixture.h"

namespace {

using qttest::kMorning;

struct Expected {
    QAccessible::Role role;
    QString name;
    QString value;
    QVariant currentValue;
    QString description;
    QStringList children;  // the labels' names: their captions
    bool press;
};

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.setObjectName(u"Clock1"_qs);
        clock.setTimeSource(std::make_shared<qttest::SettableTime>(kMorning));
        qttest::attachClock(clock);
        for (auto [name, value] : {std::pair<const char*, QVariant>{"ZonaVisible", true},
                                   {"FusoOrario", 1},
                                   {"ZonaFusoOrario", u"[GMT +01] Roma"_qs}})
            ASSERT_EQ(clock.put(QString::fromLatin1(name), value), host::Status::Ok) << name;

        compass.setObjectName(u"Bussola1"_qs);
        qttest::attachCompass(compass);
        ASSERT_EQ(compass.put("ImpostaAnglo", 135), host::Status::Ok);
        compass.call("DisegnaLancetta");
    }

    qthost::ControlWidget clock;
    qthost::ControlWidget compass;
};

void expectReads(qthost::ControlWidget& widget, const Expected& expected)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), expected.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), expected.name);
    EXPECT_EQ(accessible->text(QAccessible::Value), expected.value);
    EXPECT_EQ(accessible->text(QAccessible::Description), expected.description);
    ASSERT_TRUE(accessible->valueInterface());
    EXPECT_EQ(accessible->valueInterface()->currentValue(), expected.currentValue);
    // AT-SPI reads a value as text through the text interface.
    ASSERT_TRUE(accessible->textInterface());
    EXPECT_EQ(accessible->textInterface()->text(0, -1), expected.value);
    EXPECT_EQ(accessible->textInterface()->characterCount(), expected.value.size());

    QStringList children;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->role(), QAccessible::StaticText);
        EXPECT_EQ(child->parent(), accessible);
        EXPECT_EQ(accessible->indexOfChild(child), i);
        children << child->text(QAccessible::Name);
    }
    EXPECT_EQ(children, expected.children);

    ASSERT_TRUE(accessible->actionInterface());
    EXPECT_EQ(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
              expected.press);
    EXPECT_EQ(accessible->state().focusable, expected.press);
}

// The read-out is the value (the largest text), the zone caption the description.
TEST_F(AccessibilityTest, ClockReadsItsTimeAndZone)
{
    expectReads(clock, {QAccessible::StaticText, u"Clock1 (Delvaro.Clock)"_qs, u"18 Dec 2026 10:08:15"_qs,
                        u"18 Dec 2026 10:08:15"_qs, u"[GMT +01] Roma"_qs,
                        {u"[GMT +01] Roma"_qs, u"18 Dec 2026 10:08:15"_qs}, true});
}

TEST_F(AccessibilityTest, CompassReadsItsHeading)
{
    // The heading's caption, " 135°" or "135°", is the number 135 to the value interface.
    expectReads(compass, {QAccessible::Dial, u"Bussola1 (Sorvent.Bussola)"_qs, u"135\u00B0"_qs, 135, QString(),
                          {u"135\u00B0"_qs}, false});
}

// The name follows the widget's name; a name or description the application gives wins.
TEST_F(AccessibilityTest, NamesAndDescriptions)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&clock);
    clock.setObjectName(QString());
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Delvaro.Clock"_qs);
    clock.setObjectName(u"Kitchen"_qs);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Kitchen (Delvaro.Clock)"_qs);
    clock.setAccessibleName(u"Kitchen clock"_qs);
    clock.setAccessibleDescription(u"the time at home"_qs);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Kitchen clock"_qs);
    EXPECT_EQ(accessible->text(QAccessible::Description), u"the time at home"_qs);

    // A hidden label is not read.
    clock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    ASSERT_EQ(clock.put("ZonaVisible", false), host::Status::Ok);
    clock.setAccessibleDescription(QString());
    EXPECT_EQ(accessible->text(QAccessible::Description), QString());
    EXPECT_EQ(accessible->text(QAccessible::Value), u"18 Dec 2026 10:08:15"_qs);
    EXPECT_TRUE(accessible->child(0)->state().invisible);
    EXPECT_FALSE(accessible->child(1)->state().invisible);

    clock.close();
    EXPECT_EQ(accessible->role(), QAccessible::Client);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Kitchen clock"_qs);
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// The press action clicks as the user does, after the request returns: the real zone menu
// opens at the clock, and a key chooses in it.
TEST_F(AccessibilityTest, PressOpensTheZoneMenuAtTheControl)
{
    clock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    QStringList events;
    QObject::connect(&clock, &qthost::ControlWidget::eventRaised, [&](const QString& name) { events << name; });
    QPoint menuAt;
    QTimer::singleShot(30, [&] {
        QMenu* menu = qttest::openMenu();
        if (!menu) return;
        menuAt = menu->geometry().topLeft();
        QTest::keyClick(menu, Qt::Key_Up);  // from nothing, Up selects the last row
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QAccessible::queryAccessibleInterface(&clock)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(events.isEmpty()) << "the click ran inside doAction";
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 2000)) << events.join(u' ').toStdString();
    EXPECT_EQ(menuAt.x(), clock.mapToGlobal(clock.rect().center()).x());
    EXPECT_EQ(clock.get("ZonaFusoOrario").toString(), u"[GMT +12] Aukland"_qs);

    // In design mode there is nothing to press.
    clock.setAmbient(false, {u"MS Sans Serif", 8.25f});
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&clock)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

}  // namespace
