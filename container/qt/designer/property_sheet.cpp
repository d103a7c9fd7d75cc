/*
 * Lists the properties of the selected controls, or of the form, as a scrolling grid of editors,
 * and passes the user's edits to a sink. A change in what is listed goes through rebuild(), which
 * throws the old rows away, makes new ones with addRow() and fills them by refresh(). An editor's
 * committed value goes to commit(), which calls the sink and then reads the held value back, so
 * the field shows the outcome and not the typed text. Values also arrive by a timer while the
 * sheet is visible and by the controls' change signals. Controls and form are held by guarded
 * pointers, since they may be destroyed while listed.
 */
#include "container/qt/designer/property_sheet.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "container/qt/designer/dialog_provider.h"
#include "container/qt/designer/property_editors.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"

namespace qthost {

namespace {

// Often enough for a clock's hands, rarely enough to cost nothing.
constexpr int kRefreshMs = 1000;

// A string_view need not end in a zero byte, so its length goes along with the pointer.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Null when the control has no dispatch object or its type information cannot be had; rebuild()
// then takes no class from that control.
const rt::ClassDescription* descriptionOf(const ControlWidget& control)
{
    const rt::ClassDescription* description = nullptr;
    if (!control.dispatch() || host::failed(control.dispatch()->typeInfo(description))) return nullptr;
    return description;
}

// Gives "name: type", then the access limits, then the help text on a line of its own. The
// two-argument arg() fills both places at once, so a percent sign in the name is not taken for a
// place marker.
QString toolTipOf(const ListedProperty& property)
{
    QString tip = QStringLiteral("%1: %2").arg(property.name, fromView(rt::typeName(property.type)));
    if (!property.writable) tip += QCoreApplication::translate("qthost::PropertySheet", ", read only");
    if (!property.readable) tip += QCoreApplication::translate("qthost::PropertySheet", ", write only");
    if (!property.help.isEmpty()) tip += QLatin1Char('\n') + property.help;
    return tip;
}

// The form's value of a form property; invalid when the form has none (a back colour before
// the form keeps one).
QVariant formValue(const FormWidget& form, const QString& name)
{
    if (name == QLatin1String("Caption")) return form.caption();
    if (name == QLatin1String("Width")) return qRound(form.sizeInTwips().width());
    if (name == QLatin1String("Height")) return qRound(form.sizeInTwips().height());
    // The font travels as a shared pointer to a new Font object made from the form's, the kind of
    // value the font editor and the sink exchange.
    if (name == QLatin1String("Font")) return QVariant::fromValue(std::make_shared<host::Font>(form.formFont()));
    if (name == QLatin1String("BackColor")) return form.property("backColor");
    return {};
}

}  // namespace

// One listed property and its widgets. The widgets belong to the scroll area's page, not to the
// row, so a Row must not outlive its page: rebuild() clears rows_ before it lets the page go.
struct PropertySheet::Row {
    ListedProperty property;
    QLabel* name = nullptr;
    PropertyEditor* editor = nullptr;
    QLabel* error = nullptr;
    QLabel* note = nullptr;  // a property not saved with the form
    QLabel* pixels = nullptr;  // a size or position in twips: the same in pixels
    bool placement = false;    // Name, Left, Top, Width or Height of the selection
    std::optional<QVariant> written;  // the last value written to a property that cannot be read
};

// The order matters at the end: rebuild() reads the filter box and fills the title and scroll
// area, so it runs when all of them exist. The timer is only set up here; showEvent() starts it.
PropertySheet::PropertySheet(PropertyEditSink& sink, QWidget* parent)
    : QWidget(parent), sink_(sink), dialogs_(standardDialogs())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* header = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("sheetTitle"));
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sortToggle_ = new QToolButton(this);
    sortToggle_->setObjectName(QStringLiteral("sortByName"));
    sortToggle_->setText(QStringLiteral("A-Z"));
    sortToggle_->setToolTip(tr("Sort by name; off: in the control's own order"));
    sortToggle_->setCheckable(true);
    // Set before the signal is connected, so the initial state does not call setSortedByName().
    sortToggle_->setChecked(sortedByName_);
    connect(sortToggle_, &QToolButton::toggled, this, [this](bool sorted) { setSortedByName(sorted); });
    header->addWidget(title_, 1);
    header->addWidget(sortToggle_);
    layout->addLayout(header);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("propertyFilter"));
    filter_->setPlaceholderText(tr("Filter properties"));
    filter_->setClearButtonEnabled(true);
    // Each change of the filter text makes the rows anew, so an open edit in the list does not
    // survive it.
    connect(filter_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    layout->addWidget(filter_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll_, 1);

    ticker_.setInterval(kRefreshMs);
    connect(&ticker_, &QTimer::timeout, this, [this] { refresh(); });
    rebuild();
}

// Row is complete only in this source file, and destroying the vector of rows needs the complete
// type, so the destructor is defined here.
PropertySheet::~PropertySheet()
{
    // Hiding the window on the way out takes the focus from a field, which ends its edit:
    // no edit may reach the sheet once it is going.
    for (const QMetaObject::Connection& connection : watched_) disconnect(connection);
    for (const Row& row : rows_) disconnect(row.editor, nullptr, this, nullptr);
}

// Null entries are dropped. Leaving form mode and replacing the targets come before rebuild(),
// which chooses its list by showingForm_ and liveTargets().
void PropertySheet::showControls(const QList<ControlWidget*>& selection)
{
    showingForm_ = false;
    form_.clear();
    targets_.clear();
    for (ControlWidget* control : selection)
        if (control) targets_.append(control);
    rebuild();
}

// A null form leaves the sheet with neither form nor targets: an empty list under "No selection".
void PropertySheet::showForm(FormWidget* form)
{
    targets_.clear();
    form_ = form;
    showingForm_ = form != nullptr;
    rebuild();
}

void PropertySheet::setSortedByName(bool sorted)
{
    if (sorted == sortedByName_) return;
    // The member changes before the button does: setChecked() emits toggled, which calls this
    // method again, and that inner call must find nothing left to do. Otherwise the list would be
    // built twice.
    sortedByName_ = sorted;
    sortToggle_->setChecked(sorted);
    rebuild();
}

// Null puts the standard dialogs back, so dialogs_ is never null when addRow() dereferences it.
void PropertySheet::setDialogProvider(std::unique_ptr<DialogProvider> dialogs)
{
    dialogs_ = dialogs ? std::move(dialogs) : standardDialogs();
    rebuild();  // the editors hold the provider they were made with
}

// The targets that still exist and are loaded, in selection order. It is worked out at each call
// because a control may go away between two events; targets_ itself is left as it is.
QList<ControlWidget*> PropertySheet::liveTargets() const
{
    QList<ControlWidget*> live;
    for (const QPointer<ControlWidget>& target : targets_)
        if (target && target->isLoaded()) live.append(target.data());
    return live;
}

// The disabled state and the note are settled when addRow() makes a row, so a change of the
// setting needs new rows.
void PropertySheet::setUnsavedReadOnly(bool readOnly)
{
    if (readOnly == unsavedReadOnly_) return;
    unsavedReadOnly_ = readOnly;
    rebuild();
}

QString PropertySheet::notSavedNote() { return tr("not saved with the form; set it from the form's code"); }

void PropertySheet::refreshTitle() { title_->setText(title()); }

// Reads only positions, sizes and names. Testing pixels as well as placement takes in the form's
// Width and Height, which are ordinary rows with a pixel label.
void PropertySheet::refreshPlacement()
{
    for (Row& row : rows_)
        if (row.placement || row.pixels) refreshRow(row);
    refreshTitle();
}

// One control gives "name (class)", several of one class the count and the class, a mixed
// selection the count alone. A form that has been destroyed gives an empty title until refresh()
// leaves form mode.
QString PropertySheet::title() const
{
    if (showingForm_) return form_ ? tr("%1 (form)").arg(form_->formName()) : QString();
    QList<ControlWidget*> live = liveTargets();
    if (live.isEmpty()) return tr("No selection");
    QString className = live.front()->className();
    bool oneClass = std::all_of(live.begin(), live.end(),
                                [&](ControlWidget* control) { return control->className() == className; });
    if (live.size() == 1) return QStringLiteral("%1 (%2)").arg(live.front()->objectName(), className);
    const int count = static_cast<int>(live.size());
    if (oneClass) return tr("%n controls (%1)", "", count).arg(className);
    return tr("%n controls", "", count);
}

// --- building the list ------------------------------------------------------------------

void PropertySheet::rebuild()
{
    // Tells a commit() still on the call stack that the rows it knew are gone.
    ++generation_;
    // The old connections go first; a control that stays selected would otherwise be connected
    // once more at every rebuild.
    for (const QMetaObject::Connection& connection : watched_) disconnect(connection);
    watched_.clear();
    rows_.clear();
    // Deleted later: the rebuild may come from inside one of the old editors' signals.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();

    QList<ListedProperty> properties;
    if (showingForm_) {
        if (form_) properties = formProperties();
    } else {
        QList<const rt::ClassDescription*> classes;
        // Descriptions are compared by address: ten controls sharing one description add a single
        // entry, and commonProperties() does its comparing once.
        QSet<const rt::ClassDescription*> seen;  // many controls are of few classes
        for (ControlWidget* control : liveTargets()) {
            if (const rt::ClassDescription* description = descriptionOf(*control); description && !seen.contains(description)) {
                seen.insert(description);
                classes.append(description);
            }
            // The signal only posts a refresh. Reading values at once would call into the control
            // while it is still inside the call that reported the change.
            watched_.push_back(connect(control, &ControlWidget::propertyChanged, this, [this] { scheduleRefresh(); }));
        }
        properties = commonProperties(classes);
    }
    if (sortedByName_) sortByName(properties);
    // The text is trimmed, so a box holding only spaces filters nothing.
    if (const QString filter = filter_->text().trimmed(); !filter.isEmpty())
        properties.removeIf([&](const ListedProperty& p) { return !p.name.contains(filter, Qt::CaseInsensitive); });

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    // The page must be in place, with its grid, before the first addRow(), which finds both
    // through the scroll area.
    scroll_->setWidget(page);
    const QList<ListedProperty> placement = placementShown_ ? placementProperties() : QList<ListedProperty>();
    rows_.reserve(static_cast<std::size_t>(properties.size() + placement.size()));
    // The placement rows after the control's own, which keep the places they have in a
    // sheet without them.
    int line = 0;
    for (const ListedProperty& property : properties) {
        addRow(property, line, false);
        line += 2;
    }
    for (const ListedProperty& property : placement) {
        addRow(property, line, true);
        line += 2;
    }
    // The empty line after the last row takes the spare height, so a short list stays together at
    // the top.
    grid->setRowStretch(line, 1);
    title_->setText(title());
    // The editors are still without values here; this fills them, and it also makes a refresh
    // posted earlier unnecessary.
    refresh();
}

// For a form only the Name, because its Width and Height are already among formProperties(). All
// of these rows are readable and writable, and the sink decides whether an edit holds.
QList<ListedProperty> PropertySheet::placementProperties() const
{
    using rt::TypeCode;
    const QString twips = tr("in twips (1440 to an inch), on the form's scale; the pixels beside");
    QList<ListedProperty> rows{{QStringLiteral("Name"), TypeCode::String, true, true,
                                showingForm_ ? tr("The form's name in the document.") : tr("The control's name on the form.")}};
    if (showingForm_) return rows;
    rows.append({QStringLiteral("Left"), TypeCode::Long, true, true, tr("The distance from the form's left edge, %1.").arg(twips)});
    rows.append({QStringLiteral("Top"), TypeCode::Long, true, true, tr("The distance from the form's top edge, %1.").arg(twips)});
    rows.append({QStringLiteral("Width"), TypeCode::Long, true, true, tr("The control's width, %1.").arg(twips)});
    rows.append({QStringLiteral("Height"), TypeCode::Long, true, true, tr("The control's height, %1.").arg(twips)});
    return rows;
}

void PropertySheet::setPlacementShown(bool shown)
{
    if (shown == placementShown_) return;
    placementShown_ = shown;
    rebuild();
}

// Makes the widgets of one row at grid line and line + 1, connects the editor and appends the row.
// It shows no value: that is left to the refresh at the end of rebuild().
void PropertySheet::addRow(const ListedProperty& property, int line, bool placement)
{
    QWidget* page = scroll_->widget();
    auto* grid = static_cast<QGridLayout*>(page->layout());
    Row added{property};
    added.placement = placement;
    added.editor = createEditor(property.type, *dialogs_, page);
    if (!added.editor) return;  // a type without an editor (none today) is left out
    // Applies to controls only; a form's own properties are never marked as unsaved.
    const bool notSaved = unsavedReadOnly_ && !property.saved && !showingForm_;
    const QString tip = notSaved ? toolTipOf(property) + QLatin1Char('\n') + notSavedNote() : toolTipOf(property);
    // A control may have a property of its own called Width beside the placement row Width. The
    // prefix keeps the object names apart: "property_Width" and "property_placementWidth".
    const QString id = (placement ? QStringLiteral("placement") : QString()) + property.name;
    added.name = new QLabel(property.name, page);
    added.name->setObjectName(QStringLiteral("name_") + id);
    added.name->setToolTip(tip);
    added.name->setBuddy(added.editor);
    added.editor->setObjectName(QStringLiteral("property_") + id);
    added.editor->setToolTip(tip);
    // A property that can only be read still gets an editor, as a disabled display of its value.
    added.editor->setEnabled(property.writable && !notSaved);
    added.error = new QLabel(page);
    added.error->setObjectName(QStringLiteral("error_") + id);
    added.error->setWordWrap(true);
    added.error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = added.error->palette();
    palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    added.error->setPalette(palette);
    added.error->hide();
    auto* below = new QVBoxLayout;
    below->setContentsMargins(0, 0, 0, 0);
    below->addWidget(added.error);
    if (notSaved) {
        added.note = new QLabel(notSavedNote(), page);
        added.note->setObjectName(QStringLiteral("note_") + property.name);
        added.note->setWordWrap(true);
        added.note->setEnabled(false);  // drawn as secondary text
        below->addWidget(added.note);
    }
    grid->addWidget(added.name, line, 0);
    // Placement rows count twips except for the Name. Among ordinary rows only the form's Width
    // and Height do, and they get a pixel label only while the placement rows are shown.
    const bool inTwips = placement ? property.name != QLatin1String("Name")
                                   : placementShown_ && showingForm_ &&
                                         (property.name == QLatin1String("Width") || property.name == QLatin1String("Height"));
    if (inTwips) {
        auto* field = new QHBoxLayout;
        field->setContentsMargins(0, 0, 0, 0);
        field->addWidget(added.editor, 1);
        added.pixels = new QLabel(page);
        added.pixels->setObjectName(QStringLiteral("pixels_") + id);
        added.pixels->setEnabled(false);  // secondary text
        field->addWidget(added.pixels);
        grid->addLayout(field, line, 1);
    } else {
        grid->addWidget(added.editor, line, 1);
    }
    grid->addLayout(below, line + 1, 1);

    // The handlers keep a copy of the name and look the row up when they run. A pointer to the row
    // would go stale when the vector is cleared.
    const QString name = property.name;
    connect(added.editor, &PropertyEditor::committed, this,
            [this, name, placement](const QVariant& value) { commit(name, value, placement); });
    connect(added.editor, &PropertyEditor::rejected, this, [this, name, placement](const QString& message) {
        if (Row* edited = row(name, placement)) {
            showError(*edited, message);
            showCurrent(*edited);
        }
    });
    rows_.push_back(std::move(added));
}

// Names match in any case, and placement is part of the key because both kinds of row may use one
// name. The pointer holds only until rows_ changes next.
PropertySheet::Row* PropertySheet::row(const QString& name, bool placement)
{
    for (Row& row : rows_)
        if (row.placement == placement && row.property.name.compare(name, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

const PropertySheet::Row* PropertySheet::row(const QString& name, bool placement) const
{
    // The cast is only there to share the search, which changes nothing.
    return const_cast<PropertySheet*>(this)->row(name, placement);
}

// --- values -----------------------------------------------------------------------------

void PropertySheet::refresh()
{
    // Cleared first, so a direct call also settles a posted refresh: the posted one finds the flag
    // down and does nothing.
    refreshPosted_ = false;
    if (!showingForm_ && !targets_.isEmpty() && liveTargets().isEmpty()) {
        // Every selected control went away: the sheet shows nothing rather than stale rows.
        targets_.clear();
        // targets_ is empty by now, so the refresh() that rebuild() ends with does not come back
        // to this branch. The return matters too, as the rows have just been made and filled.
        rebuild();
        return;
    }
    if (showingForm_ && !form_) {
        showingForm_ = false;
        rebuild();
        return;
    }
    for (Row& row : rows_) refreshRow(row);
    refreshTitle();
}

// The timer and the controls' signals come through here and must not overwrite half-typed text.
// commit() calls showCurrent() directly, because its edit is over.
void PropertySheet::refreshRow(Row& row)
{
    if (!row.editor->isEditing()) showCurrent(row);
}

// The value of a placement row: the name, or a position or size in twips (with *pixels set).
std::optional<QVariant> PropertySheet::placementValue(const QString& name, std::optional<int>* pixels) const
{
    // The form has a single placement row, its Name, so the name asked for need not be looked at.
    if (showingForm_) return form_ ? std::optional<QVariant>(form_->formName()) : std::nullopt;
    const QList<ControlWidget*> live = liveTargets();
    if (live.isEmpty()) return std::nullopt;
    auto pixelsOf = [&](const QWidget* item) {
        const QRect r = sink_.placementOf(*item);
        if (name == QLatin1String("Left")) return r.x();
        if (name == QLatin1String("Top")) return r.y();
        if (name == QLatin1String("Width")) return r.width();
        return r.height();
    };
    // Settled before any geometry is read, since pixelsOf takes every name it does not know for
    // the height. Several controls have no common name, so the field is blank.
    if (name == QLatin1String("Name"))
        return live.size() == 1 ? std::optional<QVariant>(live.front()->objectName()) : std::nullopt;
    // The controls are compared in pixels, before rounding to twips. When they differ, *pixels
    // stays unset and the pixel label is emptied too.
    const int first = pixelsOf(live.front());
    for (const ControlWidget* control : live)
        if (pixelsOf(control) != first) return std::nullopt;
    *pixels = first;
    // At 96 dots to the inch the default scale is 1440 / 96 = 15 twips per pixel, so 204 pixels
    // show as 3060.
    return QVariant(qRound(first * sink_.placementTwipsPerPixel(*live.front())));
}

// Sets the editor to what is held now, even in the middle of an edit. The placement test comes
// first because the form has such a row too, and the write-only test comes before anything that
// reads a value.
void PropertySheet::showCurrent(Row& row)
{
    const ListedProperty& property = row.property;
    if (row.placement) {
        std::optional<int> pixels;
        std::optional<QVariant> value = placementValue(property.name, &pixels);
        if (value) row.editor->showValue(*value);
        else row.editor->showBlank();
        // A name belongs to one item, so the field is open for the form or a single control and
        // closed for several.
        if (property.name == QLatin1String("Name")) row.editor->setEnabled(showingForm_ || liveTargets().size() == 1);
        if (row.pixels) row.pixels->setText(pixels ? tr("%n px", nullptr, *pixels) : QString());
        return;
    }
    // Nothing can be read back, so the row remembers the last accepted value. The memory goes with
    // the row: after a rebuild the field is blank again.
    if (!property.readable) {
        if (row.written)
            row.editor->showValue(*row.written);
        else
            row.editor->showBlank();
        return;
    }
    if (showingForm_) {
        QVariant value = form_ ? formValue(*form_, property.name) : QVariant();
        if (row.pixels && form_) {
            const QSize size = sink_.formPixels(*form_);
            const int pixels = property.name == QLatin1String("Width") ? size.width() : size.height();
            row.pixels->setText(tr("%n px", nullptr, pixels));
            // Replaces the value from formValue() so that the twips and the pixels beside them
            // come from the same size. With 15 twips per pixel, 400 pixels give 6000.
            value = qRound(pixels * sink_.placementTwipsPerPixel(*form_));
        }
        // A form without this property (no back colour yet) offers no editor for it.
        row.editor->setEnabled(property.writable && value.isValid());
        if (value.isValid())
            row.editor->showValue(value);
        else
            row.editor->showBlank();
        return;
    }
    // The first value read is the candidate, and the first one that differs or cannot be read ends
    // the loop. Values 3, 3 and 5 leave the field blank, as does having no live control.
    std::optional<QVariant> common;
    bool differ = false;
    for (ControlWidget* control : liveTargets()) {
        host::Status status = host::Status::Ok;
        QVariant value = control->get(property.name, &status);
        if (host::failed(status)) {
            differ = true;  // a value that cannot be read is no common value
            break;
        }
        if (!common)
            common = value;
        else if (!sameValue(*common, value))
            differ = true;
        if (differ) break;
    }
    if (common && !differ)
        row.editor->showValue(*common);
    else
        row.editor->showBlank();
}

// Sends an ended edit to the sink and then brings the row up to date. The form's Name is a
// placement row but goes to editForm(), which is why the first branch excludes the form. With no
// live target the sink is not called and the edit counts as refused.
void PropertySheet::commit(const QString& name, const QVariant& value, bool placement)
{
    // Kept from before the sink call, which may select something else and so rebuild the sheet.
    const int generation = generation_;
    QString error;
    bool accepted = false;
    if (placement && !showingForm_) {
        QList<ControlWidget*> targets = liveTargets();
        accepted = !targets.isEmpty() && sink_.editPlacement(targets, name, value, &error);
    } else if (showingForm_) {
        accepted = form_ && sink_.editForm(name, value, &error);
    } else {
        QList<ControlWidget*> targets = liveTargets();
        accepted = !targets.isEmpty() && sink_.editControls(targets, name, value, &error);
    }
    // After a rebuild a row of the same name may belong to other controls, so neither the error
    // nor the value may be put there.
    if (generation != generation_) return;  // the sink's work rebuilt the sheet
    Row* edited = row(name, placement);
    if (!edited) return;
    if (accepted && !edited->property.readable) edited->written = value;
    // A sink may refuse without giving a reason; the user still gets a message.
    if (!accepted && error.isEmpty()) error = tr("%1 did not take the value").arg(name);
    // A refusal is news until the next edit is taken, this field's or another's.
    if (accepted)
        for (Row& other : rows_) showError(other, QString());
    showError(*edited, accepted ? QString() : error);
    showCurrent(*edited);  // the edit has ended, though the field may keep the focus
}

// An empty message hides the label, and errorText() and placementError() rely on that to tell
// whether there is an error.
void PropertySheet::showError(Row& row, const QString& message)
{
    row.error->setText(message);
    row.error->setVisible(!message.isEmpty());
}

// A control reports changes from inside its own calls; the sheet reads the values after the
// call returns, once for all the changes it reported.
void PropertySheet::scheduleRefresh()
{
    if (refreshPosted_) return;
    refreshPosted_ = true;
    // A zero timer fires once control is back in the event loop. With the sheet as its context,
    // the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // The flag is down if refresh() ran in the meantime, and the values are then already
        // current.
        if (refreshPosted_) refresh();
    });
}

// --- for tools and tests ----------------------------------------------------------------

QList<ListedProperty> PropertySheet::shownProperties() const
{
    QList<ListedProperty> shown;
    for (const Row& row : rows_)
        if (!row.placement) shown.append(row.property);
    return shown;
}

PropertyEditor* PropertySheet::editor(const QString& name) const
{
    const Row* found = row(name);
    return found ? found->editor : nullptr;
}

QStringList PropertySheet::rowNames() const
{
    QStringList names;
    for (const Row& row : rows_) names << row.property.name;
    // Keeps the first of equal names, so a control's own Width and the placement Width give one
    // entry, at the property's place. The comparison minds case, unlike row().
    names.removeDuplicates();
    return names;
}

// The control's own property wins over a placement row of the same name. A listed row whose editor
// is disabled also gives false, since it cannot take the focus.
bool PropertySheet::focusRow(const QString& name)
{
    Row* found = row(name, false);
    if (!found) found = row(name, true);
    if (!found || !found->editor->isEnabled()) return false;
    scroll_->ensureWidgetVisible(found->editor);
    found->editor->setFocus(Qt::ShortcutFocusReason);
    // An editor without a line edit inside just receives the focus.
    if (auto* edit = found->editor->findChild<QLineEdit*>()) edit->selectAll();
    return true;
}

PropertyEditor* PropertySheet::placementEditor(const QString& name) const
{
    const Row* found = row(name, true);
    return found ? found->editor : nullptr;
}

QString PropertySheet::placementPixels(const QString& name) const
{
    const Row* found = row(name, true);
    // The form's Width and Height carry their pixels in ordinary rows, so those are searched when
    // no placement row has the name.
    if (!found && showingForm_) found = row(name, false);
    return found && found->pixels ? found->pixels->text() : QString();
}

QString PropertySheet::placementError(const QString& name) const
{
    const Row* found = row(name, true);
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false
    // whenever the sheet is not on screen.
    return found && !found->error->isHidden() ? found->error->text() : QString();
}

QString PropertySheet::noteText(const QString& name) const
{
    const Row* found = row(name);
    return found && found->note ? found->note->text() : QString();
}

QString PropertySheet::errorText(const QString& name) const
{
    const Row* found = row(name);
    return found && !found->error->isHidden() ? found->error->text() : QString();
}

// Values that change without a signal are not followed while the sheet is hidden, so all are read
// once before the ticks begin.
void PropertySheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    ticker_.start();
}

// Stops the ticks, so a hidden sheet does not read every control each second.
void PropertySheet::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ticker_.stop();
}

}  // namespace qthost
