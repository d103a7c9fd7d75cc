#pragma once
// The control classes a registry search path offers, with what a designer shows of each:
// the form designer's toolbox and the Qt Designer plugin both list them from here.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "host/export.h"
#include "runtime/loader.h"

namespace qthost {

struct CatalogClass {
    QString progId;         // "Delvaro.Clock"; empty for a registry file that cannot be read
    QString name;           // "Clock": the class's own name, what new controls are named after
    QString library;        // the server library the registry records
    QString registry;       // the registry file that lists the class
    QImage picture;         // the class's toolbox picture; null when it has none or it is broken
    QString pictureProblem; // why a picture the class has cannot be shown; empty when it can
    QSizeF designSize;      // twips: the size a newly placed control gets
    QString problem;        // why the class cannot be placed; empty when it can

    bool available() const { return problem.isEmpty(); }
};

// The control classes of registryFiles in their order, each ProgID (any case) once: the first
// file that lists it wins, as for the loader. Each is created once through loader to read its
// type information; one that cannot be (its library missing or failing) is listed unavailable,
// with the loader's message as its problem. A registry file that cannot be read is listed as
// one unavailable entry named after the file.
CTL_QT_EXPORT std::vector<CatalogClass> catalogClasses(rt::Loader& loader, const std::vector<std::string>& registryFiles);

}  // namespace qthost
