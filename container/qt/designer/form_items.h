#pragma once
// What a designed form holds: its controls, and placeholders for the controls whose class
// could not be made. Their stacking order on the form (bottom first) is also their order in
// the document, so a control brought to the front is saved last and is on top when the form
// is read again.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "container/document/form_document.h"
#include "runtime/loader.h"

namespace qthost {

class FormWidget;

// The form's controls and placeholders, bottom first.
QList<QWidget*> formItems(const FormWidget& form);

// Puts entry on form, on top: its control, or when the class cannot be made a placeholder
// that keeps the entry, with *problem set to one line naming the control, its class and
// the cause.
QWidget* addItem(FormWidget& form, rt::Loader& loader, const doc::ControlEntry& entry,
                 QString* problem);

// Replaces what form holds with document (its own fields too). Nothing is dropped: each
// control that cannot be made becomes a placeholder, and the result lists one line for it
// that names source (the file), the form and the class.
QStringList loadItems(FormWidget& form, rt::Loader& loader, const doc::FormDocument& document,
                      const QString& source);

// One item as a document entry: a control's saved properties, or what a placeholder keeps;
// its name, place and size as they are now.
bool itemEntry(QWidget* item, doc::ControlEntry& entry, QString* error);

// The form as a document, its items in stacking order.
bool itemsDocument(const FormWidget& form, doc::FormDocument& document, QString* error);

}  // namespace qthost
