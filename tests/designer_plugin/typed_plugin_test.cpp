// The typed classes in the plugin, as Designer and QUiLoader use them: a widget-box entry per
// typed class, named so that a search for "clock" or "compass" finds it, that makes a widget
// of the typed class with its typed properties, slots and signals; and a form made with
// them loads through QUiLoader with its properties and its signal/slot connection.

#include <gtest/gtest.h>

#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSpinBox>
#include <QUiLoader>
#include <QWidget>
#include <memory>

#include "tests/designer_plugin/plugin_fixture.h"
#include "tests/designer_plugin/warning_log.h"

namespace {

using designertest::WarningLog;
using plugintest::entry;

struct TypedRow {
    const char* className;
    const char* displayName;
    const char* search;  // what a user types into the widget box's filter
    const char* header;
    const char* property;  // one typed property, writable
    const char* slot;      // one slot a signal connects to
};

const TypedRow kTyped[] = {
    {"ctlhost::Clock", "Clock (Delvaro.Clock)", "clock", "ctlhost/clock.h", "zonaFusoOrario", "setHours(double)"},
    {"ctlhost::Compass", "Compass (Sorvent.Bussola)", "compass", "ctlhost/compass.h", "impostaAnglo",
     "setImpostaAnglo(int)"},
};

TEST(TypedDesignerEntries, OfferEachTypedClassByItsNameAndClass)
{
    for (const TypedRow& row : kTyped) {
        SCOPED_TRACE(row.className);
        QDesignerCustomWidgetInterface* typed = entry(QString::fromLatin1(row.className));
        ASSERT_NE(typed, nullptr);
        EXPECT_FALSE(typed->group().startsWith(QLatin1Char('[')));
        EXPECT_EQ(typed->includeFile(), QString::fromLatin1(row.header));
        const QString dom = typed->domXml();
        EXPECT_TRUE(dom.contains(QStringLiteral("displayname=\"%1\"").arg(QString::fromLatin1(row.displayName))))
            << dom.toStdString();
        EXPECT_TRUE(QString::fromLatin1(row.displayName).contains(QString::fromLatin1(row.search), Qt::CaseInsensitive));
        EXPECT_FALSE(typed->icon().isNull());

        std::unique_ptr<QWidget> widget(typed->createWidget(nullptr));
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(row.className));
        EXPECT_TRUE(widget->inherits("qthost::ControlWidget"));
        const QMetaObject* meta = widget->metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(row.property));
        ASSERT_TRUE(property.isValid());
        EXPECT_TRUE(property.isWritable());
        EXPECT_TRUE(property.isDesignable());
        EXPECT_TRUE(property.hasNotifySignal());
        EXPECT_EQ(meta->method(meta->indexOfMethod(row.slot)).methodType(), QMetaMethod::Slot);
        // The class is fixed: Designer neither shows nor saves a progId for it.
        EXPECT_FALSE(meta->property(meta->indexOfProperty("progId")).isDesignable());
    }
}

// A typed widget's properties are its own: the plugin's control sheet leaves it to
// Designer's own sheet, which lists them from the meta-object.
TEST(TypedDesignerEntries, LeaveTheirPropertiesToDesignersOwnSheet)
{
    plugintest::EditorCore core;
    QDesignerCustomWidgetInterface* typed = entry(QStringLiteral("ctlhost::Clock"));
    ASSERT_NE(typed, nullptr);
    typed->initialize(&core);
    entry(QStringLiteral("qthost::ControlWidget"))->initialize(&core);
    std::unique_ptr<QWidget> widget(typed->createWidget(nullptr));
    EXPECT_EQ(plugintest::sheetOf(core, widget.get()), nullptr);
}

TEST(TypedDesignerEntries, AFormWithTypedClassesLoadsThroughQUiLoader)
{
    WarningLog warnings;
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(CTL_DESIGNER_PLUGIN_DIR));
    EXPECT_TRUE(loader.availableWidgets().contains(QStringLiteral("ctlhost::Clock")));
    QFile file(QStringLiteral(CTL_TEST_FORMS "/typed_controls.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();

    auto* clock = form->findChild<QWidget*>(QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->inherits("ctlhost::Clock"));
    EXPECT_EQ(clock->size(), QSize(204, 193));
    EXPECT_EQ(clock->property("backColor").value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(clock->property("fusoOrario"), QVariant(9));
    EXPECT_EQ(clock->property("zonaFusoOrario"), QVariant(QStringLiteral("[GMT +09] Tokyo")));
    EXPECT_EQ(clock->property("zonaVisible"), QVariant(true));
    EXPECT_TRUE(clock->property("controlFont").value<QFont>().italic());

    auto* compass = form->findChild<QWidget*>(QStringLiteral("compass"));
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->property("impostaAnglo"), QVariant(135));
    // The form's connection: the spin box sets the heading.
    auto* heading = form->findChild<QSpinBox*>(QStringLiteral("heading"));
    ASSERT_NE(heading, nullptr);
    heading->setValue(45);
    EXPECT_EQ(compass->property("impostaAnglo"), QVariant(45));
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
