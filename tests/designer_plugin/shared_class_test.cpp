// An application that links the shared container library (CtlHost::Qt), as one built against
// the installed package does, and loads Designer forms both ways: through QUiLoader with the
// plugin on its plugin path, and through uic code. The plugin links the same library, so the
// widgets it makes are the application's qthost::ControlWidget: findChild and qobject_cast
// find them and their members work.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "container/qt/widgets/control_widget.h"
#include "tests/designer_plugin/loaded_form.h"
#include "tests/designer_plugin/warning_log.h"
#include "ui_two_controls.h"

namespace {

using designertest::WarningLog;
using qthost::ControlWidget;

// What both ways of making the form must give: the two controls, found by their class, and
// driven through it.
void expectDrivableControls(QWidget& form)
{
    const QList<ControlWidget*> controls = form.findChildren<ControlWidget*>();
    EXPECT_EQ(controls.size(), 2);

    auto* clock = form.findChild<ControlWidget*>(QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    QWidget* asWidget = clock;
    EXPECT_EQ(qobject_cast<ControlWidget*>(asWidget), clock);
    EXPECT_EQ(dynamic_cast<ControlWidget*>(asWidget), clock);
    EXPECT_TRUE(clock->metaObject()->inherits(&ControlWidget::staticMetaObject));
    ASSERT_TRUE(clock->isLoaded());
    EXPECT_EQ(clock->className(), QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(clock->get(QStringLiteral("FusoOrario")), QVariant(9));
    EXPECT_EQ(clock->put(QStringLiteral("FusoOrario"), 4), host::Status::Ok);
    EXPECT_EQ(clock->get(QStringLiteral("FusoOrario")), QVariant(4));

    auto* compass = qobject_cast<ControlWidget*>(form.findChild<QWidget*>(QStringLiteral("compass")));
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->className(), QStringLiteral("Sorvent.Bussola"));
}

TEST(SharedWidgetClass, AFormLoadedThroughQUiLoaderHoldsTheApplicationsControlWidgets)
{
    WarningLog warnings;
    std::unique_ptr<QWidget> form = designertest::loadFormWithPlugin("two_controls.ui");
    ASSERT_NE(form, nullptr);
    expectDrivableControls(*form);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join(QLatin1Char('\n')).toStdString();
}

TEST(SharedWidgetClass, UicCodeMakesTheSameClassInTheSameProcess)
{
    WarningLog warnings;
    std::unique_ptr<QWidget> loaded = designertest::loadFormWithPlugin("two_controls.ui");
    ASSERT_NE(loaded, nullptr);
    QWidget form;
    Ui::TwoControls ui;
    ui.setupUi(&form);
    expectDrivableControls(form);

    // One class for the widgets of both forms: the plugin's widget adds no meta-object of
    // its own, so it answers with the very one the application's code refers to.
    auto* loadedClock = loaded->findChild<ControlWidget*>(QStringLiteral("clock"));
    ASSERT_NE(loadedClock, nullptr);
    EXPECT_EQ(loadedClock->metaObject(), &ControlWidget::staticMetaObject);
    EXPECT_EQ(ui.clock->metaObject(), &ControlWidget::staticMetaObject);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
