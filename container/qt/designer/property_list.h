#pragma once
// What the property sheet lists, read from type information only: the property members of a
// class (methods left out), each with its type, whether it can be read and written, and its
// help text; and the form's own properties, which have no class description.

#include <QList>
#include <QString>

#include "host/export.h"
#include "runtime/description.h"

namespace qthost {

struct ListedProperty {
    QString name;
    rt::TypeCode type = rt::TypeCode::Void;
    bool readable = false;
    bool writable = false;
    QString help;  // the member's help text, possibly empty
    // Whether the class saves its properties with the form at all (it writes a property
    // bag); a class that does not keeps none of them from one session to the next.
    bool saved = true;
};

// The properties of cls in slot order (the order of its member table).
CTL_QT_EXPORT QList<ListedProperty> listedProperties(const rt::ClassDescription& cls);

// The properties that every one of classes has with the same name (any case), type and
// access, in the slot order of the first class. Empty for no classes.
QList<ListedProperty> commonProperties(const QList<const rt::ClassDescription*>& classes);

// The form's own properties: Caption, Width and Height in twips, Font, BackColor.
QList<ListedProperty> formProperties();

// properties sorted by name, ignoring case.
void sortByName(QList<ListedProperty>& properties);

}  // namespace qthost
