/*
 * Builds the toolbox's class list by reading each registry file in turn and creating every new
 * control class once to question it. Failures do not stop the listing: they become entries whose
 * problem text is set, which makes them unavailable.
 */
#include "container/qt/designer/toolbox_catalog.h"

#include <QFileInfo>
#include <set>

#include "container/qt/render/toolbox_image.h"
#include "runtime/description.h"
#include "runtime/registry.h"

namespace qthost {
namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name starts as the second part of the ProgID, so "Lib.Clock.1" gives "Clock" even when
// creation fails; a name in the type information replaces it. A class that declares no toolbox
// picture stays available, but one whose picture cannot be made gets a problem and does not.
ToolboxClass describe(rt::Loader& loader, const rt::RegisteredClass& registered)
{
    ToolboxClass out;
    out.progId = QString::fromStdString(registered.progId);
    out.name = out.progId.section(QLatin1Char('.'), 1, 1);
    rt::Ref<rt::Control> control;
    std::string why;
    if (host::failed(loader.create(registered.progId, control, why))) {
        out.problem = QString::fromStdString(why);
        return out;
    }
    rt::Ref<rt::Dispatch> dispatch = rt::query<rt::Dispatch>(control);
    const rt::ClassDescription* cls = nullptr;
    if (!dispatch || host::failed(dispatch->typeInfo(cls)) || !cls) {
        out.problem = QStringLiteral("class '%1' gives no type information").arg(out.progId);
        return out;
    }
    if (!cls->name.empty()) out.name = fromView(cls->name);
    if (cls->toolbox) {
        out.picture = toolboxImage(*cls->toolbox, why);
        if (out.picture.isNull()) out.problem = QStringLiteral("class '%1': %2").arg(out.progId, QString::fromStdString(why));
    }
    return out;
}

}  // namespace

std::vector<ToolboxClass> toolboxClasses(rt::Loader& loader, const std::vector<std::string>& registryFiles)
{
    std::vector<ToolboxClass> classes;
    std::set<std::string> seen;  // ProgIDs, in lower case
    for (const std::string& file : registryFiles) {
        std::vector<rt::RegisteredClass> listed;
        try {
            listed = rt::readRegistry(file);
        } catch (const rt::RegistryError& error) {
            // This entry has no ProgID, only the file's name and the error text.
            ToolboxClass unreadable;
            unreadable.name = QFileInfo(QString::fromStdString(file)).fileName();
            unreadable.problem = QString::fromUtf8(error.what());
            classes.push_back(std::move(unreadable));
            continue;
        }
        for (const rt::RegisteredClass& registered : listed) {
            if (!registered.control || registered.progId.empty()) continue;
            // The ProgID is marked as seen before describe runs, so the first listing wins even if
            // that class then fails to load. Lower case makes "Lib.Clock" and "LIB.CLOCK" the same
            // class.
            if (!seen.insert(QString::fromStdString(registered.progId).toLower().toStdString()).second) continue;
            classes.push_back(describe(loader, registered));
        }
    }
    return classes;
}

}  // namespace qthost
