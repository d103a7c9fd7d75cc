#include "plugins/designer/control_collection.h"

#include "container/qt/widgets/default_loader.h"
#include "runtime/registry_search.h"

namespace designerplugin {

ControlCollection::ControlCollection(QObject* parent) : QObject(parent)
{
    entries_.push_back(std::make_unique<ControlEntry>());
    for (CatalogClass& cls : catalogClasses(rt::defaultRegistryFiles(), qthost::defaultLoader()))
        entries_.push_back(std::make_unique<ControlEntry>(std::move(cls)));
}

ControlCollection::~ControlCollection() = default;

QList<QDesignerCustomWidgetInterface*> ControlCollection::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface*> widgets;
    for (const auto& entry : entries_) widgets.append(entry.get());
    return widgets;
}

}  // namespace designerplugin
