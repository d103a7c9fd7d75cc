/*
 * Builds the list of control classes by walking the registry files in order and creating one
 * instance of each control class to read its description. catalogClasses chooses the entries and
 * drops repeats, and describe turns one entry into a CatalogClass or nothing. Problems become
 * warnings, so one bad file or class does not stop the rest.
 */
#include "plugins/designer/class_catalog.h"

#include <QDebug>
#include <QSet>
#include <optional>

#include "container/qt/render/toolbox_image.h"
#include "runtime/registry.h"

namespace designerplugin {
namespace {

QString fromView(std::string_view text)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void warn(const QString& message) { qWarning("controls plugin: %s", qPrintable(message)); }

std::optional<CatalogClass> describe(const rt::RegisteredClass& entry, const std::string& file, rt::Loader& loader)
{
    const QString progId = QString::fromStdString(entry.progId);
    rt::Ref<rt::Control> control;
    std::string error;
    if (host::failed(loader.create(entry.progId, control, error))) {
        warn(QStringLiteral("%1 is left out: %2").arg(progId, QString::fromStdString(error)));
        return std::nullopt;
    }
    rt::Ref<rt::Dispatch> dispatch = rt::query<rt::Dispatch>(control);
    const rt::ClassDescription* cls = nullptr;
    // Both the status and the pointer are tested, since cls is dereferenced below.
    if (!dispatch || host::failed(dispatch->typeInfo(cls)) || !cls) {
        warn(QStringLiteral("%1 is left out: it gives no type information").arg(progId));
        return std::nullopt;
    }
    // The texts are copied into QStrings while control still holds the instance. The ProgID comes
    // from the type information, whereas warnings use the registry's spelling.
    CatalogClass out{fromView(cls->progId), fromView(cls->name), QString::fromStdString(entry.library),
                     QString::fromStdString(file), {},
                     QSizeF(cls->design.surface.width, cls->design.surface.height)};
    if (cls->toolbox) {
        std::string why;
        out.toolbox = qthost::toolboxImage(*cls->toolbox, why);
        if (out.toolbox.isNull())
            warn(QStringLiteral("%1 shows without its picture: %2").arg(progId, QString::fromStdString(why)));
    }
    return out;
}

}  // namespace

QList<CatalogClass> catalogClasses(const std::vector<std::string>& files, rt::Loader& loader)
{
    QList<CatalogClass> classes;
    QSet<QString> seen;
    for (const std::string& file : files) {
        std::vector<rt::RegisteredClass> entries;
        try {
            entries = rt::readRegistry(file);
        } catch (const rt::RegistryError& error) {
            warn(QString::fromUtf8(error.what()));
            continue;
        }
        for (const rt::RegisteredClass& entry : entries) {
            const QString key = QString::fromStdString(entry.progId).toLower();
            if (!entry.control || seen.contains(key)) continue;
            // Recorded before describe runs, so a class that fails is not retried from a later
            // file. Entries that are not controls are skipped earlier and do not claim their
            // ProgID.
            seen.insert(key);
            if (std::optional<CatalogClass> cls = describe(entry, file, loader)) classes.append(std::move(*cls));
        }
    }
    return classes;
}

}  // namespace designerplugin
