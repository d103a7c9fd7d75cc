#include "plugins/designer/control_collection.h"

#include <QDebug>

#include "container/qt/widgets/class_catalog.h"
#include "container/qt/widgets/default_loader.h"
#include "plugins/designer/typed_entry.h"
#include "runtime/registry_search.h"

namespace designerplugin {
namespace {

void warn(const QString& message) { qWarning("controls plugin: %s", qPrintable(message)); }

// Designer's widget box has no place for a class that cannot be placed: it is left out, and
// the warning says why (an unreadable registry file's problem names the file itself).
bool offered(const qthost::CatalogClass& cls)
{
    if (!cls.available()) {
        warn(cls.progId.isEmpty() ? cls.problem : QStringLiteral("%1 is left out: %2").arg(cls.progId, cls.problem));
        return false;
    }
    if (!cls.pictureProblem.isEmpty())
        warn(QStringLiteral("%1 shows without its picture: %2").arg(cls.progId, cls.pictureProblem));
    return true;
}

}  // namespace

ControlCollection::ControlCollection(QObject* parent) : QObject(parent)
{
    entries_.push_back(std::make_unique<ControlEntry>());
    std::vector<qthost::CatalogClass> classes = qthost::catalogClasses(qthost::defaultLoader(), rt::defaultRegistryFiles());
    // The typed classes of the registered classes that have one, then every class by ProgID.
    for (const TypedClass& typed : typedClasses())
        for (const qthost::CatalogClass& cls : classes)
            if (cls.available() && cls.progId == QLatin1String(typed.progId))
                entries_.push_back(std::make_unique<TypedEntry>(typed, cls.picture, cls.designSize));
    for (qthost::CatalogClass& cls : classes)
        if (offered(cls)) entries_.push_back(std::make_unique<ControlEntry>(std::move(cls)));
}

ControlCollection::~ControlCollection() = default;

QList<QDesignerCustomWidgetInterface*> ControlCollection::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface*> widgets;
    for (const auto& entry : entries_) widgets.append(entry.get());
    return widgets;
}

}  // namespace designerplugin
