/*
 * Works out what an edit of the form in design mode would change, and records it as a command on
 * the undo stack. Two paths lead there. A change that may be refused, or that a drag has already
 * made, happens on the form first and its command is pushed with Done::Already. One that can be
 * calculated beforehand is pushed with Done::No, and QUndoStack::push, which runs redo at once,
 * carries it out. Geometry, order, rename and property commands refer to controls by object name,
 * not by pointer. Paste, duplicate and copyBy differ only in where their entries come from and
 * meet in insertCopies.
 */
#include "container/qt/designer/design_editor.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QUndoStack>
#include <algorithm>

#include "container/document/limits.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/edit_commands.h"
#include "container/qt/designer/form_items.h"
#include "container/qt/designer/fragment.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/designer/naming.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/control_widget.h"
#include "runtime/description.h"

namespace qthost {
namespace {

// Returns false in every case, so a caller can report and leave in one statement; a null error
// drops the reason.
bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// The cast to unsigned makes a negative status print as eight hex digits instead of with a minus
// sign: -1 gives 0xffffffff, and 5 gives 0x00000005.
QString statusText(host::Status status)
{
    return QStringLiteral("%1 (0x%2)")
        .arg(QString::fromLatin1(host::statusName(status).data(),
                                 static_cast<qsizetype>(host::statusName(status).size())))
        .arg(static_cast<std::uint32_t>(status), 8, 16, QLatin1Char('0'));
}

}  // namespace

// Only references are kept, so the form and the undo stack must outlive the editor.
DesignEditor::DesignEditor(DesignForm& form, QUndoStack& undoStack, QObject* parent)
    : QObject(parent), form_(form), undoStack_(undoStack)
{
}

// Returns rect unchanged when at least half its area lies on the form, otherwise moved inside with
// its size kept. On a 400 x 300 form, a 100 x 50 rect at (380, 10) shows 20 x 50 pixels; twice
// that is 2000, less than 5000, so its right edge goes to 399 and its left to 300.
QRect DesignEditor::keptInside(QRect rect) const
{
    // Only one that would lie mostly outside: a control may hang over the edge on purpose.
    const QRect form(QPoint(0, 0), form_.formSize());
    const QRect inside = rect.intersected(form);
    // The products are taken in 64 bits, because the area of two large int sides can overflow an
    // int.
    if (2 * static_cast<qint64>(inside.width()) * inside.height() >= static_cast<qint64>(rect.width()) * rect.height())
        return rect;
    rect.moveRight(std::min(rect.right(), form.right()));
    rect.moveBottom(std::min(rect.bottom(), form.bottom()));
    // Left and top come after right and bottom so that they win: a control larger than the form
    // ends with its top left corner at 0, not at a negative position.
    rect.moveLeft(std::max(rect.left(), 0));
    rect.moveTop(std::max(rect.top(), 0));
    return rect;
}

// Finds the first place, in reading order, where size fits with a grid step of space to the other
// items. The item in except does not count, as a control just placed is already among the form's
// items and would block its own spot.
QRect DesignEditor::freeSpot(QSize size, const QWidget* except) const
{
    // At least 1, since a step of 0 would keep the loops below from advancing.
    const int step = std::max(1, gridStep_);
    const QSize form = form_.formSize();
    QList<QRect> taken;
    // Each item is grown by a step on all sides, which makes the gap. With a step of 8, an 80 x 24
    // item at (8, 8) takes x from 0 to 95, so a second one of that size goes to (96, 8) if the
    // form is wide enough.
    for (QWidget* item : form_.items())
        if (item != except) taken << form_.rectOf(item).adjusted(-step, -step, step, step);
    auto isFree = [&](const QRect& rect) {
        return std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(rect); });
    };
    // Row by row on the grid, a grid step in from the edges.
    for (int y = step; y + size.height() <= form.height(); y += step)
        for (int x = step; x + size.width() <= form.width(); x += step)
            if (QRect rect(QPoint(x, y), size); isFree(rect)) return rect;
    // No room: one grid step down and right of the last item, as a cascade.
    QPoint at(step, step);
    // The rects in taken begin one step up and left of their items, hence two steps to land one
    // step beyond the item itself: an item at (40, 40) with a step of 8 gives 32 + 16 = 48.
    if (!taken.isEmpty()) at = taken.back().topLeft() + QPoint(2 * step, 2 * step);
    return keptInside(QRect(at, size));
}

// The control is created first, because its real size is known only from the form afterwards; then
// it is positioned and its entry read. Returns null, with nothing pushed, if either creating it or
// reading the entry fails.
ControlWidget* DesignEditor::place(const QString& progId, const QString& baseName,
                                   const QRect& rect, QString* error, Where where)
{
    QString name = numberedName(baseName, [this](const QString& n) { return form_.nameTaken(n); });
    ControlWidget* control = form_.place(progId, name, rect, error);
    if (!control) return nullptr;
    form_.setGeometryOf(control, where == Where::FreeSpot ? freeSpot(form_.rectOf(control).size(), control)
                                                          : keptInside(form_.rectOf(control)));
    // Read after the geometry is set, so the entry that the command keeps holds the final
    // position. A control whose entry can't be read is removed again, as no command could bring it
    // back.
    doc::ControlEntry entry;
    if (!form_.entryOf(control, entry, error)) {
        form_.remove(control);
        return nullptr;
    }
    undoStack_.push(new InsertCommand(form_, tr("Place %1").arg(name), {entry}, Done::Already));
    return control;
}

// --- geometry ------------------------------------------------------------------------------

void DesignEditor::pushGeometry(const QString& text, const QList<QRect>& after)
{
    // The rects in after are matched to the selection by index, so callers must build them in the
    // order of form_.selection().
    QList<QWidget*> items = form_.selection();
    QList<Placement> placements;
    QStringList selected;
    for (qsizetype i = 0; i < items.size() && i < after.size(); ++i) {
        selected << items[i]->objectName();
        if (form_.rectOf(items[i]) != after[i])
            placements.push_back({items[i]->objectName(), form_.rectOf(items[i]), after[i]});
    }
    // Nothing moved, so no empty step goes on the undo stack.
    if (placements.isEmpty()) return;
    // The whole selection stays selected, also the items that did not move, so that one
    // command can follow another (align left, then make same size).
    undoStack_.push(new GeometryCommand(form_, text, placements, Done::No, selected));
}

void DesignEditor::moveSelection(QPoint by)
{
    QList<QRect> after;
    for (QWidget* item : form_.selection()) after << form_.rectOf(item).translated(by);
    pushGeometry(tr("Move"), after);
}

void DesignEditor::resizeSelection(QSize by)
{
    QList<QRect> after;
    for (QWidget* item : form_.selection()) {
        QRect r = form_.rectOf(item);
        // Each side stops at one pixel and the top left corner stays put: 5 x 20 resized by (-8,
        // 0) becomes 1 x 20.
        r.setSize((r.size() + by).expandedTo(QSize(1, 1)));
        after << r;
    }
    pushGeometry(tr("Resize"), after);
}

// The counterpart of pushGeometry for items that already have their new place: before holds the
// old rects and the form supplies the new ones. Null items and those back where they began are
// left out.
void DesignEditor::commitGeometry(const QString& text, const QList<QPair<QWidget*, QRect>>& before)
{
    QList<Placement> placements;
    for (const auto& [item, rect] : before)
        if (item && form_.rectOf(item) != rect) placements.push_back({item->objectName(), rect, form_.rectOf(item)});
    if (placements.isEmpty()) return;
    QStringList selected;
    for (QWidget* item : form_.selection()) selected << item->objectName();
    undoStack_.push(new GeometryCommand(form_, text, placements, Done::Already, selected));
}

void DesignEditor::arrange(Arrangement arrangement)
{
    // The order matters: the first selected item is the reference, and pushGeometry expects the
    // rects back in this order.
    QList<QWidget*> items = form_.selection();
    if (items.size() < 2) return;
    QList<QRect> rects;
    for (QWidget* item : items) rects << form_.rectOf(item);
    // The table supplies the menu text, whose '&' marks a shortcut key and has to go before the
    // text names an undo step.
    for (const ArrangementInfo& info : kArrangements)
        if (info.arrangement == arrangement)
            pushGeometry(arrangementText(info).remove(QLatin1Char('&')), arranged(rects, arrangement));
}

void DesignEditor::setTabPlace(QWidget* item, int place)
{
    if (!item) return;
    QStringList after;
    for (QWidget* each : form_.tabOrder()) after << each->objectName();
    // Taken out before it is put in, so place counts among the other items and is also where the
    // item ends up. With A, B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A, D. A
    // place out of range goes to the nearest end.
    after.removeAll(item->objectName());
    after.insert(std::clamp<qsizetype>(place, 0, after.size()), item->objectName());
    const QStringList before = form_.tabOrderNames();
    if (after != before) undoStack_.push(new TabOrderCommand(form_, before, after));
}

void DesignEditor::bringToFront()
{
    QStringList before = form_.stackOrder(), after;
    QStringList selected;
    // The end of the list is the front. Selected items go there and keep their order among
    // themselves: A, B, C, D with A and C selected becomes B, D, A, C.
    for (QWidget* item : form_.items())
        (form_.isSelected(item) ? selected : after) << item->objectName();
    after += selected;
    if (after != before && !selected.isEmpty())
        undoStack_.push(new StackCommand(form_, tr("Bring to Front"), before, after, selected));
}

void DesignEditor::sendToBack()
{
    QStringList before = form_.stackOrder(), after, rest;
    // The mirror of bringToFront: A, B, C, D with B and D selected becomes B, D, A, C.
    for (QWidget* item : form_.items())
        (form_.isSelected(item) ? after : rest) << item->objectName();
    QStringList selected = after;
    after += rest;
    if (after != before && !selected.isEmpty())
        undoStack_.push(new StackCommand(form_, tr("Send to Back"), before, after, selected));
}

// --- editing -------------------------------------------------------------------------------

bool DesignEditor::selectedEntries(std::vector<doc::ControlEntry>& entries, QString* error) const
{
    entries.clear();
    for (QWidget* item : form_.items()) {  // in stacking order, so copies stack the same way
        if (!form_.isSelected(item)) continue;
        doc::ControlEntry entry;
        // Stops at the first failure, so on false entries may hold only part of the selection and
        // must not be used.
        if (!form_.entryOf(item, entry, error)) return false;
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) return fail(error, tr("nothing is selected"));
    return true;
}

bool DesignEditor::deleteSelection(QString* error)
{
    if (form_.selection().isEmpty()) return fail(error, tr("nothing is selected"));
    auto command = std::make_unique<RemoveCommand>(form_, tr("Delete"), form_.selection());
    // Checked before the push, while the unique_ptr still owns the command: if it isn't ready it
    // is freed here and the form stays as it was. After release the undo stack owns it.
    if (!command->ready(error)) return false;
    undoStack_.push(command.release());
    return true;
}

bool DesignEditor::copy(QString* error)
{
    std::vector<doc::ControlEntry> entries;
    if (!selectedEntries(entries, error)) return false;
    std::unique_ptr<QMimeData> data = fragmentMimeData(entries, error);
    if (!data) return false;
    // The clipboard takes ownership of the data. It is reached only once the data is complete, so
    // a failed copy leaves the earlier clipboard contents alone.
    QGuiApplication::clipboard()->setMimeData(data.release());
    return true;
}

bool DesignEditor::cut(QString* error)
{
    // Copying comes first, so controls are never removed without being on the clipboard. If the
    // removal isn't ready, the copy stays there and the form is unchanged.
    if (!copy(error)) return false;
    auto command = std::make_unique<RemoveCommand>(form_, tr("Cut"), form_.selection());
    if (!command->ready(error)) return false;
    undoStack_.push(command.release());
    return true;
}

bool DesignEditor::canPaste() const { return hasFragment(QGuiApplication::clipboard()->mimeData()); }

bool DesignEditor::paste(QString* error)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!hasFragment(data)) return fail(error, tr("the clipboard holds no controls"));
    std::vector<doc::ControlEntry> entries;
    if (!readFragment(*data, entries, error)) return false;
    // A fragment can be read without error and still hold no entries; without this check an
    // insertion of nothing would become an undo step.
    if (entries.empty()) return fail(error, tr("the clipboard holds no controls"));
    insertCopies(std::move(entries), tr("Paste"));
    return true;
}

bool DesignEditor::duplicate(QString* error)
{
    std::vector<doc::ControlEntry> entries;
    if (!selectedEntries(entries, error)) return false;
    insertCopies(std::move(entries), tr("Duplicate"));
    return true;
}

bool DesignEditor::copyBy(QPoint offset, QString* error)
{
    std::vector<doc::ControlEntry> entries;
    if (!selectedEntries(entries, error)) return false;
    // The offset is in pixels and entries are in twips: at 15 twips per pixel, 8 pixels add 120.
    // insertCopies may shift the copies further if one would land exactly on an item.
    const double tpp = form_.twipsPerPixel();
    for (doc::ControlEntry& entry : entries) {
        entry.left += static_cast<host::Single>(offset.x() * tpp);
        entry.top += static_cast<host::Single>(offset.y() * tpp);
    }
    insertCopies(std::move(entries), QStringLiteral("Copy"));
    return true;
}

void DesignEditor::insertCopies(std::vector<doc::ControlEntry> entries, const QString& text)
{
    // Unique names, also among the copies themselves. Numbering goes on from the last number
    // a base was given, so a paste of thousands of copies of one name stays linear.
    QSet<QString> given;
    // Keyed by the base in lower case, as names are compared without regard to case. With the base
    // Button and Button1 and Button2 taken, the first copy gets Button3 and the next starts at 4.
    QHash<QString, int> nextNumber;
    auto taken = [&](const QString& name) { return form_.nameTaken(name) || given.contains(name.toLower()); };
    for (doc::ControlEntry& entry : entries) {
        QString name = QString::fromStdString(entry.name);
        if (taken(name)) {
            // The second dotted part of the class id, Button in Forms.Button.1, goes along as a
            // further source for the base.
            QString base = nameBase(name, QString::fromStdString(entry.classId).section(QLatin1Char('.'), 1, 1));
            if (base.isEmpty()) base = QStringLiteral("Control");
            int& number = nextNumber[base.toLower()];
            do name = base + QString::number(++number);
            while (taken(name));
        }
        given.insert(name.toLower());
        entry.name = name.toStdString();
    }
    // Off any item at the same place, so that a copy is seen beside its original.
    const double tpp = form_.twipsPerPixel();
    // Only top left corners are compared, in whole pixels; copies may overlap an item otherwise.
    QSet<std::pair<int, int>> occupied;
    for (QWidget* item : form_.items()) occupied.insert({form_.rectOf(item).x(), form_.rectOf(item).y()});
    auto sitsOnAnItem = [&] {
        for (const doc::ControlEntry& entry : entries)
            if (occupied.contains({qRound(entry.left / tpp), qRound(entry.top / tpp)})) return true;
        return false;
    };
    // All entries shift together, so the copies keep their arrangement. With an offset of 8, a
    // copy of an item at (40, 40) goes to (48, 48), and to (56, 56) if that is taken too. After
    // 100 tries they go in wherever they are.
    for (int tries = 0; tries < 100 && sitsOnAnItem(); ++tries)
        for (doc::ControlEntry& entry : entries) {
            entry.left += static_cast<host::Single>(pasteOffset_ * tpp);
            entry.top += static_cast<host::Single>(pasteOffset_ * tpp);
        }
    undoStack_.push(new InsertCommand(form_, text, std::move(entries), Done::No));
}

bool DesignEditor::rename(QWidget* item, const QString& name, QString* error)
{
    if (!item) return fail(error, tr("no control to rename"));
    // The same name counts as success without an undo step. The comparison is exact, so a change
    // of letter case alone is still a rename.
    if (item->objectName() == name) return true;
    QString fault = nameFault(name, [&](const QString& n) { return form_.nameTaken(n, item); });
    if (!fault.isEmpty()) return fail(error, tr("cannot rename '%1' to '%2': %3").arg(item->objectName(), name, fault));
    undoStack_.push(new RenameCommand(form_, item->objectName(), name));
    return true;
}

// --- the property sheet's edits ------------------------------------------------------------

bool DesignEditor::editControls(const QList<ControlWidget*>& targets, const QString& name,
                                const QVariant& value, QString* error)
{
    if (targets.isEmpty()) return fail(error, tr("no control to change"));
    // Lives until the function returns, so it spans the writes, any rollback and the push.
    DesignForm::OwnChanges own(form_);
    QStringList names;
    QList<QVariant> before;
    // The old values of all targets are read before the first write, since both the rollback and
    // the undo command need them, in the order of targets.
    for (ControlWidget* target : targets) {
        names << target->objectName();
        before << keptValue(target->get(name));
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // Written here and not by the command, so that a refusal can be reported and leaves no
        // undo step.
        host::Status status = targets[i]->put(name, value);
        if (host::failed(status)) {
            // Nothing changed: the ones already written get their old value back.
            for (qsizetype j = 0; j < i; ++j) targets[j]->put(name, keptValue(before[j]));
            return fail(error, tr("%1 refused %2: %3")
                                   .arg(targets[i]->objectName(), name, statusText(status)));
        }
    }
    undoStack_.push(new PropertyCommand(form_, names, name, value, before, Done::Already));
    return true;
}

bool DesignEditor::editPlacement(const QList<ControlWidget*>& targets, const QString& name,
                                 const QVariant& value, QString* error)
{
    if (targets.isEmpty()) return fail(error, QStringLiteral("no control to change"));
    if (name == QLatin1String("Name")) {
        if (targets.size() != 1) return fail(error, QStringLiteral("only one control at a time can be renamed"));
        return rename(targets.front(), value.toString(), error);
    }
    // One row for each editable side. The position flag picks the lower limit and the undo text;
    // moving Left or Top keeps the size, setting Width or Height keeps the top left corner.
    struct Side {
        const char* name;
        bool position;
        void (*set)(QRect&, int);
    };
    static constexpr Side kSides[] = {
        {"Left", true, [](QRect& r, int v) { r.moveLeft(v); }},
        {"Top", true, [](QRect& r, int v) { r.moveTop(v); }},
        {"Width", false, [](QRect& r, int v) { r.setWidth(v); }},
        {"Height", false, [](QRect& r, int v) { r.setHeight(v); }},
    };
    const Side* side = nullptr;
    for (const Side& s : kSides)
        if (name == QLatin1String(s.name)) side = &s;
    if (!side) return fail(error, QStringLiteral("a control has no '%1' here").arg(name));
    bool ok = false;
    const double twips = value.toDouble(&ok);
    const double tpp = form_.twipsPerPixel();
    // The document's range, held to what a widget shows; a size of at least one pixel.
    const double low = side->position ? -doc::limits::kTwips : tpp;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!ok || !(twips >= low) || twips > doc::limits::kTwips || !fitsPixels(twips, tpp))
        return fail(error, QStringLiteral("%1 must be a number of twips from %2 to %3")
                               .arg(name).arg(qRound(side->position ? -kMaxPixels * tpp : tpp))
                               .arg(qRound(kMaxPixels * tpp)));
    const int pixels = pixelsOf(twips, tpp);
    // The loop goes over the selection, not the targets, so that the whole selection stays
    // selected afterwards. Only items that are in both are changed.
    QSet<const QWidget*> chosen(targets.begin(), targets.end());
    QList<Placement> placements;
    QStringList selected;
    for (QWidget* item : form_.selection()) {
        selected << item->objectName();
        if (!chosen.contains(item)) continue;
        QRect after = form_.rectOf(item);
        side->set(after, pixels);
        if (after != form_.rectOf(item)) placements.push_back({item->objectName(), form_.rectOf(item), after});
    }
    if (!placements.isEmpty())
        undoStack_.push(new GeometryCommand(form_, side->position ? QStringLiteral("Move") : QStringLiteral("Resize"),
                                            placements, Done::No, selected));
    // Also true when the items already had the value; then there is no undo step.
    return true;
}

bool DesignEditor::editForm(const QString& name, const QVariant& value, QString* error)
{
    if (!DesignForm::isFormProperty(name)) return fail(error, tr("the form has no property '%1'").arg(name));
    QVariant before = form_.formProperty(name);
    if (!form_.setFormProperty(name, value, error)) return false;
    // The new value is read back from the form, so redo restores what the form holds, not what was
    // passed in.
    undoStack_.push(new FormPropertyCommand(form_, name, before, form_.formProperty(name), Done::Already));
    return true;
}

// The placement rows show the form at 100 %, whatever the zoom.
QRect DesignEditor::placementOf(const QWidget& item) const { return form_.rectOf(&item); }

QSize DesignEditor::formPixels(const QWidget&) const { return form_.formSize(); }

double DesignEditor::placementTwipsPerPixel(const QWidget&) const { return form_.twipsPerPixel(); }

}  // namespace qthost
