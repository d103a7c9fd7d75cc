/*
 * Finds the plugin's objects for the tests: entry() searches the list that collection() hands out,
 * and sheetOf() asks the core's extension manager for an object's sheet.
 */
#include "tests/designer_plugin/plugin_fixture.h"

#include <QPluginLoader>

namespace plugintest {
QDesignerCustomWidgetCollectionInterface* collection()
{
    static QPluginLoader loader(QStringLiteral(CTL_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    // EXPECT_NE records the failure but does not return, so the null instance passes through
    // qobject_cast as nullptr and entry() checks for it.
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
}

QDesignerCustomWidgetInterface* entry(const QString& name)
{
    QDesignerCustomWidgetCollectionInterface* plugin = collection();
    if (!plugin) return nullptr;
    for (QDesignerCustomWidgetInterface* widget : plugin->customWidgets())
        if (widget->name() == name) return widget;
    return nullptr;
}

QDesignerPropertySheetExtension* sheetOf(EditorCore& core, QObject* object)
{
    return qt_extension<QDesignerPropertySheetExtension*>(core.extensionManager(), object);
}

}  // namespace plugintest
