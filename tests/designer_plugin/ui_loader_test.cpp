// Forms loaded through QUiLoader with the plugin on its plugin path, as an application
// without code for the controls loads them: the controls are made, the form's properties
// reach them, and a class that is not registered leaves its widget empty with a warning.

#include <gtest/gtest.h>

#include <QColor>
#include <QWidget>
#include <memory>

#include "tests/designer_plugin/plugin_fixture.h"
#include "tests/designer_plugin/loaded_form.h"
#include "tests/designer_plugin/warning_log.h"

namespace {

using plugintest::EditorCore;
using designertest::loadFormWithPlugin;
using designertest::WarningLog;

// The values the controls hold are read back through the plugin's property sheet.
class UiLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDesignerCustomWidgetInterface* widgetClass = plugintest::entry(QStringLiteral("qthost::ControlWidget"));
        ASSERT_NE(widgetClass, nullptr);
        // This ties the plugin to the fixture's own core, which valueOf() later asks for sheets.
        // QUiLoader itself never sees this core.
        widgetClass->initialize(&core);
    }

    // Gives an invalid QVariant both when the widget has no sheet and when the sheet does not list
    // the name. A listed property that holds zero comes back as a valid 0, as Delay does below, so
    // the two cases stay distinct.
    QVariant valueOf(QWidget* widget, const char* name)
    {
        QDesignerPropertySheetExtension* sheet = plugintest::sheetOf(core, widget);
        const int index = sheet ? sheet->indexOf(QString::fromLatin1(name)) : -1;
        return index >= 0 ? sheet->property(index) : QVariant();
    }

    // Outlives the form, which is a local of the test body and is destroyed before the fixture.
    EditorCore core;
};

TEST_F(UiLoaderTest, MakesBothControlsWithTheFormsProperties)
{
    WarningLog warnings;
    std::unique_ptr<QWidget> form = loadFormWithPlugin("two_controls.ui");
    ASSERT_NE(form, nullptr);

    auto* clock = form->findChild<QWidget*>(QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->inherits("qthost::ControlWidget"));
    EXPECT_EQ(clock->property("progId").toString(), QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(clock->size(), QSize(204, 193));
    EXPECT_EQ(valueOf(clock, "BackColor").value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(valueOf(clock, "FusoOrario"), QVariant(9));
    EXPECT_EQ(valueOf(clock, "ZonaFusoOrario"), QVariant(QStringLiteral("[GMT +09] Tokyo")));
    EXPECT_EQ(valueOf(clock, "ZonaVisible"), QVariant(true));
    const QFont font = valueOf(clock, "Font").value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(font.italic());

    auto* compass = form->findChild<QWidget*>(QStringLiteral("compass"));
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->property("progId").toString(), QStringLiteral("Sorvent.Bussola"));
    EXPECT_EQ(valueOf(compass, "ImpostaAnglo"), QVariant(135));
    EXPECT_EQ(valueOf(compass, "Delay"), QVariant(0));
    // Every put was taken.
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(UiLoaderTest, AClassThatIsNotRegisteredLeavesItsWidgetEmptyWithAWarning)
{
    WarningLog warnings;
    std::unique_ptr<QWidget> form = loadFormWithPlugin("missing_class.ui");
    ASSERT_NE(form, nullptr);
    auto* ghost = form->findChild<QWidget*>(QStringLiteral("ghost"));
    ASSERT_NE(ghost, nullptr);
    // The widget is there, empty, and keeps the class it was asked for.
    EXPECT_TRUE(ghost->inherits("qthost::ControlWidget"));
    EXPECT_EQ(ghost->property("progId").toString(), QStringLiteral("Nessuno.Orologio"));
    EXPECT_FALSE(valueOf(ghost, "BackColor").isValid());
    EXPECT_EQ(ghost->property("BackColor").value<QColor>(), QColor(255, 0, 0));

    ASSERT_EQ(warnings.messages().size(), 1) << warnings.messages().join(QLatin1Char('\n')).toStdString();
    const QString& warning = warnings.messages().front();
    EXPECT_TRUE(warning.contains(QStringLiteral("'Nessuno.Orologio'"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("control widget 'ghost'"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("in 'MissingClass'"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("registry.json"))) << warning.toStdString();
}

// A geometry whose bottom edge is past the range of int (y 2147483647, height 16777215)
// reaches setProgId as a rectangle whose height() overflows; the widget holds it within
// what it can show before it reads its size.
TEST_F(UiLoaderTest, AGeometryPastTheRangeOfIntIsHeldWithinWhatAWidgetShows)
{
    WarningLog warnings;
    std::unique_ptr<QWidget> form = loadFormWithPlugin("huge_geometry.ui");
    ASSERT_NE(form, nullptr);
    auto* clock = form->findChild<QWidget*>(QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->property("progId").toString(), QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(clock->geometry(), QRect(8, 32767, 204, 32767));
    EXPECT_TRUE(valueOf(clock, "BackColor").isValid());
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
