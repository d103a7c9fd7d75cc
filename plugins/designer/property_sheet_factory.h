#pragma once
// Gives each control widget in Qt Designer its ControlPropertySheet, one object for both
// sheet interfaces, in place of Designer's usual sheet, which the new sheet wraps.

#include <QHash>
#include <QPointer>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionFactory>

namespace designerplugin {

class ControlPropertySheet;

class PropertySheetFactory final : public QExtensionFactory {
    Q_OBJECT
public:
    // Registers a factory with core's extension manager; once per manager.
    static void install(QDesignerFormEditorInterface* core);

    QObject* extension(QObject* object, const QString& iid) const override;

private:
    PropertySheetFactory(QExtensionManager* manager, QDesignerFormEditorInterface* core);

    QPointer<QDesignerFormEditorInterface> core_;
    mutable QHash<QObject*, ControlPropertySheet*> sheets_;
    // While the factory asks the manager for Designer's own sheet of a widget, it answers
    // nothing itself, so the manager goes on to the next factory.
    mutable bool findingBase_ = false;
};

}  // namespace designerplugin
