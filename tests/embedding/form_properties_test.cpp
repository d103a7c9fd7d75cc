// What a form description sets on a control before it is shown shows when it is: a compass
// designed at 90 degrees opens there, made by uic code and by QUiLoader. A name the control
// lacks is reported once; property() reads what the control holds.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QUiLoader>
#include <memory>

#include "container/qt/render/render.h"
#include "tests/designer_plugin/warning_log.h"
#include "tests/embedding/embedding_fixture.h"
#include "tests/qt/qt_fixture.h"
#include "ui_heading.h"

namespace {

using designertest::WarningLog;
using qthost::ControlWidget;

// Makes the control widget itself, as an application's loader does without the plugin.
class ControlLoader final : public QUiLoader {
public:
    // Builds the one class by hand and leaves the rest to the base loader. The object name has to
    // be set here, because expectShownAtNinety finds the compass by it.
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (className != QStringLiteral("qthost::ControlWidget")) return QUiLoader::createWidget(className, parent, name);
        auto* widget = new ControlWidget(parent);
        widget->setObjectName(name);
        return widget;
    }
};

// A failed assertion returns from this helper alone, so each test calls it as its last step.
void expectShownAtNinety(QWidget& form)
{
    auto* compass = form.findChild<ControlWidget*>(QStringLiteral("compass"));
    ASSERT_NE(compass, nullptr);
    // Checked before show(): building the form must already have made the control.
    ASSERT_TRUE(compass->isLoaded());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Caption and picture are compared only once the control has stopped holding, so that neither
    // is read halfway through.
    ASSERT_TRUE(embedtest::runUntil([&] { return !compass->isHolding(); }));
    qttest::settle();
    EXPECT_EQ(embedtest::headingCaption(*compass), " 90\u00B0");
    // The reference takes its size from the shown compass, so the comparison holds whatever size
    // the form's layout gave it.
    EXPECT_EQ(qthost::renderImage(*compass), embedtest::freshCompass(compass->size(), 90));
}

TEST(DesignedHeading, ShowsThroughUicCode)
{
    QWidget form;
    Ui::Heading ui;
    ui.setupUi(&form);
    expectShownAtNinety(form);
}

TEST(DesignedHeading, ShowsThroughQUiLoader)
{
    ControlLoader loader;
    QFile file(QStringLiteral(CTL_EMBEDDING_FORMS "/heading.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // load() returns a form without a parent, so the unique_ptr owns it, and the compass inside
    // goes with it.
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    expectShownAtNinety(*form);
}

// The test sets the heading but never calls DisegnaLancetta, so the caption can reach 30 only
// through what the control does itself when shown.
TEST(DesignedHeading, APutBeforeTheFirstShowShowsWhenShown)
{
    ControlWidget compass;
    qttest::attachCompass(compass);
    embedtest::setHeading(compass, 30, 0);
    compass.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compass));
    ASSERT_TRUE(embedtest::runUntil([&] { return !compass.isHolding(); }));
    EXPECT_EQ(embedtest::headingCaption(compass), " 30\u00B0");
}

TEST(PropertyNames, ANameTheControlLacksWarnsOnceNamingWidgetClassAndName)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Orari"));
    auto* compass = new ControlWidget(&form);
    compass->setObjectName(QStringLiteral("bussola"));
    qttest::attachCompass(*compass);
    {
        WarningLog warnings;
        compass->setProperty("Nonexistent", 1);
        // A different value under the same name must not add a second message.
        compass->setProperty("Nonexistent", 2);
        ASSERT_EQ(warnings.messages().size(), 1) << warnings.messages().join(u'\n').toStdString();
        const QString& warning = warnings.messages().front();
        for (const char* part : {"control widget 'bussola' in 'Orari'", "Sorvent.Bussola", "'Nonexistent'"})
            EXPECT_TRUE(warning.contains(QString::fromLatin1(part))) << warning.toStdString();
    }
    // Set before the control exists: reported when it is made.
    WarningLog warnings;
    ControlWidget clock;
    // The name lacks the last letter of FusoOrario, the property the clock does have.
    clock.setProperty("FusoOrari", 3);
    qttest::attachClock(clock);
    // Stops the test on an empty log, since front() needs at least one message.
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("Delvaro.Clock")));
}

// The rows run in order on one clock. Each expects a value other than the one the row before left
// (4, 6, 4, 2), so a write that did nothing fails its row.
TEST(PropertyNames, PropertyReadsWhatGetReads)
{
    ControlWidget clock;
    qttest::attachClock(clock);
    struct Row {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    const Row rows[] = {
        {"put", [&] { clock.put(QStringLiteral("FusoOrario"), 4); }, 4},
        {"setProperty", [&] { clock.setProperty("FusoOrario", 6); }, 6},
        {"setProperty then put", [&] {
             clock.setProperty("FusoOrario", 6);
             clock.put(QStringLiteral("FusoOrario"), 4);
         }, 4},
        {"another spelling", [&] { clock.put(QStringLiteral("fusoorario"), 2); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_EQ(clock.get(QStringLiteral("FusoOrario")), QVariant(row.expected));
        EXPECT_EQ(clock.property("FusoOrario"), clock.get(QStringLiteral("FusoOrario")));
    }
}

}  // namespace
