/*
 * Converts between a live form and document entries, with the form's child list as the record of
 * what it holds. Loading clears the form, reads its own fields and adds each entry in document
 * order; saving walks the children in that same order. An entry whose control cannot be made takes
 * part as a placeholder, so both directions handle it like a control.
 */
#include "container/qt/designer/form_items.h"

#include <QCoreApplication>

#include "container/qt/designer/placeholder_widget.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"

namespace qthost {

QList<QWidget*> formItems(const FormWidget& form)
{
    QList<QWidget*> items;
    for (QObject* child : form.children())
        if (qobject_cast<ControlWidget*>(child) || qobject_cast<PlaceholderWidget*>(child))
            items.push_back(static_cast<QWidget*>(child));
    return items;
}

QWidget* addItem(FormWidget& form, rt::Loader& loader, const doc::ControlEntry& entry,
                 QString* problem)
{
    QString why;
    if (ControlWidget* control = form.addSavedControl(loader, entry, &why)) return control;
    if (problem) *problem = why;
    auto* placeholder = new PlaceholderWidget(entry, why, &form);
    // A child added to a form already on screen stays hidden until it is shown; on a form not yet
    // shown it appears together with the form.
    if (form.isVisible()) placeholder->show();
    return placeholder;
}

QStringList loadItems(FormWidget& form, rt::Loader& loader, const doc::FormDocument& document,
                      const QString& source)
{
    // formItems() returns a list of its own, so the loop is not disturbed when each deleted item
    // leaves form.children().
    for (QWidget* item : formItems(form)) delete item;
    form.readFormFields(document);
    QStringList problems;
    for (const doc::ControlEntry& entry : document.controls) {
        QString problem;
        if (qobject_cast<PlaceholderWidget*>(addItem(form, loader, entry, &problem)))
            problems << QStringLiteral("%1: form '%2': the class %3 is not available, so '%4' is kept "
                                       "as a placeholder with its saved properties: %5")
                            .arg(source, form.formName(), QString::fromStdString(entry.classId),
                                 QString::fromStdString(entry.name), problem);
    }
    form.applyTabOrder();
    return problems;
}

bool itemEntry(QWidget* item, doc::ControlEntry& entry, QString* error)
{
    if (auto* placeholder = qobject_cast<PlaceholderWidget*>(item)) {
        entry = placeholder->entry();
        return true;
    }
    if (auto* control = qobject_cast<ControlWidget*>(item)) {
        // Filled aside and moved over only on success, so a failed save leaves the caller's entry
        // as it was.
        doc::ControlEntry out;
        out.name = control->objectName().toStdString();
        if (!control->save(out, error)) return false;
        entry = std::move(out);
        return true;
    }
    // A null item also ends here, since both casts give null for it; the message then has an empty
    // name.
    if (error)
        *error = QCoreApplication::translate("qthost::FormItems", "'%1' is not a control of the form")
                     .arg(item ? item->objectName() : QString());
    return false;
}

bool itemsDocument(const FormWidget& form, doc::FormDocument& document, QString* error)
{
    doc::FormDocument out;
    form.writeFormFields(out);
    for (QWidget* item : formItems(form)) {
        doc::ControlEntry entry;
        if (!itemEntry(item, entry, error)) return false;
        out.controls.push_back(std::move(entry));
    }
    document = std::move(out);
    return true;
}

}  // namespace qthost
