#pragma once
// Control property values as Qt Designer's property editor edits them: one editor type per
// automation type, and the conversions between what a control gives and takes
// (ControlWidget::get and put) and what the editor shows and hands back.

#include <QMetaType>
#include <QPalette>
#include <QVariant>

#include "runtime/description.h"

namespace designerplugin {

// The editor's value type for a control property of type: bool, int, double, QString,
// QColor, QFont, QDateTime. An invalid QMetaType for a type Designer does not edit here
// (Picture).
QMetaType editorType(rt::TypeCode type);

// A control's value of type as the editor shows it: a colour (system colours resolved with
// palette), a font by its design name, a number, a text, a date. An invalid value (a
// property that cannot be read and was never set) shows as the editor type's empty value.
QVariant toEditorValue(rt::TypeCode type, const QVariant& value, const QPalette& palette);

// What Designer hands a property sheet, as a value ControlWidget::put takes. Designer
// wraps the texts it reads from a form file in its own string type; that becomes the
// plain QString. Everything else is already what put takes.
QVariant fromEditorValue(const QVariant& value);

}  // namespace designerplugin
