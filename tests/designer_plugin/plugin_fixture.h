#pragma once
// What the Designer plugin tests share: the plugin as Qt loads it from the build tree, an
// editor core with an extension manager (what Designer gives a plugin).

#include <gtest/gtest.h>

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace plugintest {

// The plugin's collection, loaded once through QPluginLoader; the test fails when it
// cannot be loaded.
QDesignerCustomWidgetCollectionInterface* collection();
// The entry of that name, or nullptr.
QDesignerCustomWidgetInterface* entry(const QString& name);

// An editor core as far as the plugin uses one: its extension manager.
class EditorCore final : public QDesignerFormEditorInterface {
public:
    EditorCore() { setExtensionManager(new QExtensionManager(this)); }
};

// The property sheet the extension manager of core gives object.
QDesignerPropertySheetExtension* sheetOf(EditorCore& core, QObject* object);

}  // namespace plugintest
