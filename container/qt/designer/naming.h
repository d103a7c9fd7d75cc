#pragma once
// Names of the controls on a designed form: new ones numbered after their class (Clock1,
// Bussola2 ...), and the rule a name the user types must follow.

#include <QString>
#include <functional>

namespace qthost {

// Whether a name is taken on the form (without regard to case).
using NameTaken = std::function<bool(const QString& name)>;

// base followed by the smallest number from 1 that gives a free name.
QString numberedName(const QString& base, const NameTaken& taken);

// The base a copy of a control is numbered from: its name without the digits it ends in
// ("Clock12" gives "Clock"), or fallback when nothing is left.
QString nameBase(const QString& name, const QString& fallback);

// What is wrong with name for a control on the form, or an empty string: it must follow
// the document's rule for names and no other control may have it.
QString nameFault(const QString& name, const NameTaken& taken);

}  // namespace qthost
