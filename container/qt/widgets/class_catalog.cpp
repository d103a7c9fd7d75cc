/*
 * Walks the registry files in order and creates each control class they list, once, to read its
 * name, size and picture from its type information. A registry file that cannot be read, or a
 * class that cannot be created, becomes an entry with a problem text, so one failure does not end
 * the list. The filtering and the removal of duplicates come before the creation, which may load a
 * library.
 */
#include "container/qt/widgets/class_catalog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include "container/qt/services/toolbox_image.h"
#include "runtime/description.h"
#include "runtime/registry.h"

namespace qthost {
namespace {

QString fromView(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

CatalogClass describe(rt::Loader& loader, const rt::RegisteredClass& registered, const std::string& file)
{
    CatalogClass out;
    out.progId = QString::fromStdString(registered.progId);
    // The part after the first dot, "Clock" for "Delvaro.Clock", stands in until the type
    // information gives a name; it remains when creation fails.
    out.name = out.progId.section(QLatin1Char('.'), 1, 1);
    out.library = QString::fromStdString(registered.library);
    out.registry = QString::fromStdString(file);
    rt::Ref<rt::Control> control;
    std::string why;
    if (host::failed(loader.create(registered.progId, control, why))) {
        out.problem = QString::fromStdString(why);
        return out;
    }
    rt::Ref<rt::Dispatch> dispatch = rt::query<rt::Dispatch>(control);
    const rt::ClassDescription* cls = nullptr;
    if (!dispatch || host::failed(dispatch->typeInfo(cls)) || !cls) {
        out.problem = QCoreApplication::translate("qthost::ClassCatalog",
                                                  "class '%1' gives no type information").arg(out.progId);
        return out;
    }
    if (!cls->name.empty()) out.name = fromView(cls->name);
    out.designSize = QSizeF(cls->design.surface.width, cls->design.surface.height);
    // A broken picture costs the class its icon, not its place: it can still be created.
    if (cls->toolbox) {
        std::string error;
        out.picture = toolboxImage(*cls->toolbox, error);
        if (out.picture.isNull()) out.pictureProblem = QString::fromStdString(error);
    }
    return out;
}

CatalogClass unreadable(const std::string& file, const rt::RegistryError& error)
{
    CatalogClass out;
    out.registry = QString::fromStdString(file);
    // No class is known here, so the file's name takes its place and progId stays empty.
    out.name = QFileInfo(out.registry).fileName();
    out.problem = QString::fromUtf8(error.what());
    return out;
}

}  // namespace

std::vector<CatalogClass> catalogClasses(rt::Loader& loader, const std::vector<std::string>& registryFiles)
{
    std::vector<CatalogClass> classes;
    QSet<QString> seen;  // ProgIDs, in lower case
    for (const std::string& file : registryFiles) {
        std::vector<rt::RegisteredClass> listed;
        try {
            listed = rt::readRegistry(file);
        } catch (const rt::RegistryError& error) {
            classes.push_back(unreadable(file, error));
            continue;
        }
        for (const rt::RegisteredClass& registered : listed) {
            // Skipped before the key is recorded, so such an entry does not block a control of the
            // same ProgID further on.
            if (!registered.control || registered.progId.empty()) continue;
            const QString key = QString::fromStdString(registered.progId).toLower();
            if (seen.contains(key)) continue;
            // Recorded before describe runs: a class that fails to be created still keeps later
            // files' entries for its ProgID out.
            seen.insert(key);
            classes.push_back(describe(loader, registered, file));
        }
    }
    return classes;
}

}  // namespace qthost
