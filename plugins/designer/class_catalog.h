#pragma once
// The classes the plugin offers Qt Designer: every control class of the registry search
// path, each ProgID once, with what Designer shows of it.

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "runtime/loader.h"

namespace designerplugin {

struct CatalogClass {
    QString progId;      // "Delvaro.Clock"
    QString name;        // the class's own name, "Clock"
    QString library;     // the server library the registry records
    QString registry;    // the registry file that lists the class
    QImage toolbox;      // its toolbox picture; null when it has none
    QSizeF designSize;   // twips: the size a newly placed control gets
};

// The control classes listed by files, in file order, each ProgID (any case) once: the
// first file that lists it wins, as for the loader. Each class is created once through
// loader to read its type information. A file that cannot be read and a class that cannot
// be created are left out with a warning that says why.
QList<CatalogClass> catalogClasses(const std::vector<std::string>& files, rt::Loader& loader);

}  // namespace designerplugin
