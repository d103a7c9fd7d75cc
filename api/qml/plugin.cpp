// The plugin of the QML module CtlHost. Loading it registers the module's types: the
// registration lives in the backing library, which this reference pulls in.

#include <QtQml/QQmlEngineExtensionPlugin>

void qml_register_types_CtlHost();

class CtlHostPlugin final : public QQmlEngineExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)
public:
    explicit CtlHostPlugin(QObject* parent = nullptr) : QQmlEngineExtensionPlugin(parent)
    {
        volatile auto registration = &qml_register_types_CtlHost;
        Q_UNUSED(registration);
    }
};

#include "plugin.moc"
