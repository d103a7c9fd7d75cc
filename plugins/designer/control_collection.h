#pragma once
// The plugin Qt Designer loads (and QUiLoader, when it finds it on its plugin path): the
// widget class, the typed classes of the registered classes that have one, and an entry for
// every control class of the registry search path,
// rt::defaultRegistryFiles(), read once when the plugin is loaded.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>
#include <vector>

#include "plugins/designer/control_entry.h"

namespace designerplugin {

class ControlCollection final : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit ControlCollection(QObject* parent = nullptr);
    ~ControlCollection() override;

    // The widget class first, then the typed classes, then the classes in registry order.
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    std::vector<std::unique_ptr<QDesignerCustomWidgetInterface>> entries_;
};

}  // namespace designerplugin
