/*
 * Gives control widgets in Designer a ControlPropertySheet wrapped around the sheet the manager's
 * other factories supply. install() registers one factory per extension manager; extension() then
 * makes a sheet at a widget's first request and returns that same sheet for both interfaces until
 * the widget is destroyed.
 */
#include "plugins/designer/property_sheet_factory.h"

#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include <ctlhost/typed_control.h>

#include "container/qt/widgets/control_widget.h"
#include "plugins/designer/control_property_sheet.h"

namespace designerplugin {

PropertySheetFactory::PropertySheetFactory(QExtensionManager* manager, QDesignerFormEditorInterface* core)
    : QExtensionFactory(manager), core_(core)
{
}

void PropertySheetFactory::install(QDesignerFormEditorInterface* core)
{
    QExtensionManager* manager = core ? core->extensionManager() : nullptr;
    // The factory is its manager's child, so finding one there means an earlier call registered
    // it.
    if (!manager || manager->findChild<PropertySheetFactory*>(QString(), Qt::FindDirectChildrenOnly)) return;
    auto* factory = new PropertySheetFactory(manager, core);
    // The last factory registered is asked first, so this one comes before Designer's own.
    manager->registerExtensions(factory, Q_TYPEID(QDesignerPropertySheetExtension));
    manager->registerExtensions(factory, Q_TYPEID(QDesignerDynamicPropertySheetExtension));
}

QObject* PropertySheetFactory::extension(QObject* object, const QString& iid) const
{
    // Declining while findingBase_ is set makes the manager go on to the factories behind this
    // one.
    if (findingBase_ || (iid != QLatin1String(Q_TYPEID(QDesignerPropertySheetExtension)) &&
                         iid != QLatin1String(Q_TYPEID(QDesignerDynamicPropertySheetExtension))))
        return nullptr;
    // A typed class's properties are its own Q_PROPERTYs, which Designer's sheet shows.
    auto* widget = qobject_cast<qthost::ControlWidget*>(object);
    if (!widget || qobject_cast<ctlhost::TypedControl*>(object)) return nullptr;
    if (ControlPropertySheet* sheet = sheets_.value(object)) return sheet;

    // The manager asks this factory again during the call; with no sheet stored yet, it would
    // recurse endlessly without the flag.
    findingBase_ = true;
    QObject* base = extensionManager()->extension(object, Q_TYPEID(QDesignerPropertySheetExtension));
    findingBase_ = false;
    auto* self = const_cast<PropertySheetFactory*>(this);
    auto* sheet = new ControlPropertySheet(widget, base, core_, self);
    sheets_.insert(object, sheet);
    // Keys are addresses: a stale entry could be served to a later object at the same address.
    connect(object, &QObject::destroyed, self, [self, object] { delete self->sheets_.take(object); });
    return sheet;
}

}  // namespace designerplugin
