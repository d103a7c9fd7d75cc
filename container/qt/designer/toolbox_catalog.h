#pragma once
// The classes the toolbox offers: every class that the registry search path lists, with the
// name and toolbox picture from its type information.

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "runtime/loader.h"

namespace qthost {

struct ToolboxClass {
    QString progId;   // "Delvaro.Clock"
    QString name;     // "Clock": what new controls of the class are named after
    QImage picture;   // the class's toolbox picture; null when it has none
    QString problem;  // why the class cannot be placed; empty when it can

    bool available() const { return problem.isEmpty(); }
};

// The classes of registryFiles in their order (the first file to list a ProgID wins). Each
// is created once through loader to read its type information; one that cannot be (its
// library missing or failing) is listed unavailable, with the loader's message as its
// problem. A registry file that cannot be read is listed as one unavailable entry named
// after the file.
std::vector<ToolboxClass> toolboxClasses(rt::Loader& loader, const std::vector<std::string>& registryFiles);

}  // namespace qthost
