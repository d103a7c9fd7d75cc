/*
 * Makes the designer's edits steps of an undo stack: geometry, stacking, names, inserted and
 * removed controls, properties, tab order and code. Each command keeps the state before and after
 * as plain data, and redo() and undo() write one or the other to the form. Controls are kept by
 * name and looked up at each run, because undoing a removal builds new widgets and an old pointer
 * would dangle. That works while commands run in stack order, so that each finds the names its
 * neighbours left. QUndoStack::push() calls redo() at once, so a command made with Done::Already
 * skips the writing the first time.
 */
#include "container/qt/designer/edit_commands.h"

#include <QCoreApplication>
#include <QSet>

#include "container/qt/designer/design_form.h"
#include "container/qt/designer/form_items.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {

// A FontRef shares its font object, so a kept value would follow later changes to that font.
// Building a new Font from the attributes cuts the tie; a null FontRef and values of other types
// are returned as they are.
QVariant keptValue(const QVariant& value)
{
    if (value.canConvert<host::FontRef>())
        if (host::FontRef font = value.value<host::FontRef>())
            return QVariant::fromValue(std::make_shared<host::Font>(font->attributes()));
    return value;
}

// --- geometry ------------------------------------------------------------------------------

GeometryCommand::GeometryCommand(DesignForm& form, const QString& text, QList<Placement> placements,
                                 Done done, QStringList selected)
    : QUndoCommand(text), form_(form), placements_(std::move(placements)), selected_(std::move(selected)),
      skipRedo_(done == Done::Already)
{
    // Without an explicit selection, the controls that were placed are the ones selected after
    // undo and redo.
    if (selected_.isEmpty())
        for (const Placement& p : placements_) selected_ << p.name;
}

void GeometryCommand::apply(bool after)
{
    DesignForm::Batch batch(form_);
    for (const Placement& p : placements_) form_.setGeometryOf(form_.item(p.name), after ? p.after : p.before);
    form_.selectNames(selected_);
}

void GeometryCommand::redo()
{
    // Clears the flag as it reads it, so only the redo() made by push() is skipped, selection
    // included; a redo after an undo applies the placements.
    if (std::exchange(skipRedo_, false)) return;
    apply(true);
}

void GeometryCommand::undo() { apply(false); }

// --- stacking ------------------------------------------------------------------------------

StackCommand::StackCommand(DesignForm& form, const QString& text, QStringList before,
                           QStringList after, QStringList selected)
    : QUndoCommand(text), form_(form), before_(std::move(before)), after_(std::move(after)),
      selected_(std::move(selected))
{
}

// There is no Done flag here: the push itself carries out the restacking. Both lists are passed to
// restack() as they were given, so undo needs no reverse calculation.
void StackCommand::redo()
{
    DesignForm::Batch batch(form_);
    form_.restack(after_);
    form_.selectNames(selected_);
}

void StackCommand::undo()
{
    DesignForm::Batch batch(form_);
    form_.restack(before_);
    form_.selectNames(selected_);
}

// --- rename --------------------------------------------------------------------------------

RenameCommand::RenameCommand(DesignForm& form, QString before, QString after)
    : QUndoCommand(QCoreApplication::translate("qthost::EditCommands", "Rename %1 to %2").arg(before, after)),
      form_(form),
      before_(std::move(before)), after_(std::move(after))
{
}

void RenameCommand::apply(const QString& from, const QString& to)
{
    // Looked up once, under the old name; after the rename that name no longer finds the control,
    // so the selection uses the pointer.
    QWidget* item = form_.item(from);
    form_.rename(item, to);
    form_.select({item});
}

void RenameCommand::redo() { apply(before_, after_); }
void RenameCommand::undo() { apply(after_, before_); }

// --- insert --------------------------------------------------------------------------------

InsertCommand::InsertCommand(DesignForm& form, const QString& text,
                             std::vector<doc::ControlEntry> entries, Done done)
    : QUndoCommand(text), form_(form), entries_(std::move(entries)), skipRedo_(done == Done::Already)
{
}

void InsertCommand::redo()
{
    DesignForm::Batch batch(form_);
    QList<QWidget*> inserted;
    // On the first run after Done::Already the controls are on the form, so they are only looked
    // up for the selection; inserting them again would double them. Later runs build them from the
    // entries.
    if (std::exchange(skipRedo_, false)) {
        for (const doc::ControlEntry& entry : entries_)
            inserted << form_.item(QString::fromStdString(entry.name));
    } else {
        for (const doc::ControlEntry& entry : entries_) inserted << form_.insert(entry);
    }
    form_.select(inserted);
}

void InsertCommand::undo()
{
    DesignForm::Batch batch(form_);
    QList<QWidget*> items;
    for (const doc::ControlEntry& entry : entries_) items << form_.item(QString::fromStdString(entry.name));
    form_.remove(items);
}

// --- remove --------------------------------------------------------------------------------

RemoveCommand::RemoveCommand(DesignForm& form, const QString& text, const QList<QWidget*>& items)
    : QUndoCommand(text), form_(form)
{
    // The entries are taken here, while the controls still exist, since undo() has nothing else to
    // rebuild them from. Walking the form's own order instead of the caller's makes the indexes
    // ascend: choosing C and A out of A, B, C, D records A at 0 and C at 2. Undo then turns B, D
    // into A, B, D and next into A, B, C, D.
    const QList<QWidget*> all = form.items();
    const QSet<QWidget*> chosen(items.begin(), items.end());
    for (int index = 0; index < all.size(); ++index) {
        if (!chosen.contains(all[index])) continue;
        Removed removed{index, {}};
        // One control that cannot be recorded ends the whole collection, and the text left in
        // error_ makes ready() refuse the command.
        if (!form.entryOf(all[index], removed.entry, &error_)) return;
        removed_.push_back(std::move(removed));
    }
}

// To be asked before the command is pushed. It is also false when none of the chosen widgets is on
// the form, and the error text is then empty.
bool RemoveCommand::ready(QString* error) const
{
    if (error) *error = error_;
    return error_.isEmpty() && !removed_.empty();
}

void RemoveCommand::redo()
{
    DesignForm::Batch batch(form_);
    QList<QWidget*> items;
    for (const Removed& removed : removed_) items << form_.item(QString::fromStdString(removed.entry.name));
    form_.remove(items);
}

void RemoveCommand::undo()
{
    DesignForm::Batch batch(form_);
    // Lowest index first: each goes back where it was among the ones already back.
    std::vector<std::pair<int, const doc::ControlEntry*>> entries;
    // The pointers lead into removed_, which stays unchanged during the call, so the entries need
    // no copy.
    for (const Removed& removed : removed_) entries.emplace_back(removed.index, &removed.entry);
    form_.select(form_.insertAt(entries));
}

// --- properties ----------------------------------------------------------------------------

PropertyCommand::PropertyCommand(DesignForm& form, QStringList targets, QString property,
                                 QVariant value, QList<QVariant> before, Done done)
    : QUndoCommand(QCoreApplication::translate("qthost::EditCommands", "Set %1").arg(property)), form_(form),
      targets_(std::move(targets)),
      property_(std::move(property)), value_(keptValue(value)), before_(std::move(before)),
      skipRedo_(done == Done::Already)
{
}

void PropertyCommand::redo()
{
    DesignForm::Batch batch(form_);
    DesignForm::OwnChanges own(form_);
    // Only the writing is skipped on the first run; the targets are selected either way. A target
    // that is gone or is no ControlWidget is passed over.
    if (!std::exchange(skipRedo_, false))
        for (const QString& name : targets_)
            if (auto* control = qobject_cast<ControlWidget*>(form_.item(name)))
                control->put(property_, keptValue(value_));
    form_.selectNames(targets_);
}

void PropertyCommand::undo()
{
    DesignForm::Batch batch(form_);
    DesignForm::OwnChanges own(form_);
    // before_ runs parallel to targets_, one old value for each name in the same order, so it must
    // be at least as long. The controls may have differed before: widths 50 and 80 both set to 60
    // go back to 50 and 80.
    for (qsizetype i = 0; i < targets_.size(); ++i)
        if (auto* control = qobject_cast<ControlWidget*>(form_.item(targets_[i])))
            control->put(property_, keptValue(before_[i]));
    form_.selectNames(targets_);
}

// --- tab order -------------------------------------------------------------------------------

TabOrderCommand::TabOrderCommand(DesignForm& form, QStringList before, QStringList after)
    : QUndoCommand(QStringLiteral("Tab Order")), form_(form), before_(std::move(before)), after_(std::move(after))
{
}

// The lists are handed over whole in both directions, so the form's present order plays no part in
// the result.
void TabOrderCommand::redo() { form_.setTabOrder(after_); }
void TabOrderCommand::undo() { form_.setTabOrder(before_); }

// --- the form's own properties -------------------------------------------------------------

FormPropertyCommand::FormPropertyCommand(DesignForm& form, QString property, QVariant before,
                                         QVariant after, Done done)
    : QUndoCommand(QCoreApplication::translate("qthost::EditCommands", "Set the form's %1").arg(property)), form_(form),
      property_(std::move(property)), before_(keptValue(before)), after_(keptValue(after)),
      skipRedo_(done == Done::Already)
{
}

void FormPropertyCommand::redo()
{
    // With Done::Already the form holds the value by the time of the push, so the first redo()
    // leaves it alone.
    if (std::exchange(skipRedo_, false)) return;
    form_.setFormProperty(property_, after_, nullptr);
}

void FormPropertyCommand::undo() { form_.setFormProperty(property_, before_, nullptr); }

// Done::Already marks code the user typed, and typed_ keeps that for the command's life, while
// skipRedo_ is used up by the first redo(). Otherwise the first redo() writes the code.
CodeCommand::CodeCommand(DesignForm& form, QString before, QString after, Done done)
    : QUndoCommand(done == Done::Already ? QCoreApplication::translate("qthost::CodePane", "Edit the code")
                                        : QCoreApplication::translate("qthost::CodePane", "Add a handler")),
      form_(form), before_(std::move(before)), after_(std::move(after)), typed_(done == Done::Already),
      skipRedo_(done == Done::Already)
{
}

// QUndoStack offers only a command with the same id(), which the cast relies on. Typed edits join
// by taking the later text and keeping the first before_: "a" to "ab" and "ab" to "abc" become one
// step from "a" to "abc". An added handler stays a step of its own, whichever side it is on.
bool CodeCommand::mergeWith(const QUndoCommand* other)
{
    auto* next = static_cast<const CodeCommand*>(other);
    if (!typed_ || !next->typed_) return false;
    after_ = next->after_;
    return true;
}

void CodeCommand::redo()
{
    if (skipRedo_) {
        skipRedo_ = false;
        return;
    }
    form_.setCode(after_);
}

void CodeCommand::undo() { form_.setCode(before_); }

}  // namespace qthost
