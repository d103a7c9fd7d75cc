/*
 * Keeps a form being designed and its controls as live Qt widgets, and turns them into a document
 * and back. Positions and sizes are handled in pixels at 100 %: at zoom 1 the widgets' own
 * geometry holds them, at another zoom rects_ and formSize_ do, while the widgets carry the scaled
 * rectangles. New items are therefore made under AtFullSize, then entered in the name index by
 * watch and scaled by adopt. Edits end in changed, which a Batch holds back and merges into one
 * itemsChanged.
 */
#include "container/qt/designer/design_form.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <algorithm>
#include <cmath>

#include "container/document/limits.h"
#include "container/document/rules.h"
#include "container/qt/designer/form_items.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {
namespace {

host::Font::Attributes attributesOf(const QVariant& value, bool* ok)
{
    *ok = true;
    // A null font reference falls through to the QFont test and from there to failure, so ok is
    // true only when there are attributes to return.
    if (value.canConvert<host::FontRef>())
        if (host::FontRef font = value.value<host::FontRef>()) return font->attributes();
    if (value.typeId() == QMetaType::QFont) {
        QFont font = value.value<QFont>();
        // A QFont sized in pixels reports a point size of -1, which setFormProperty then refuses
        // because it wants a size above zero.
        return {font.family().toStdU16String(), static_cast<host::Single>(font.pointSizeF()),
                font.bold(), font.italic(), font.underline(), font.strikeOut()};
    }
    *ok = false;
    return {};
}

// While one lives, the form's widget counts twips as at 100 %: the items it makes take
// their place and size in pixels at 100 %, and then the zoom (DesignForm::adopt).
class AtFullSize {
public:
    // The scale is saved in the initialiser list, before the body sets it to 1. The destructor
    // puts it back on an early return too, as when place fails to make its control.
    explicit AtFullSize(GridFormWidget& form) : form_(form), scale_(form.viewScale()) { form_.setViewScale(1); }
    ~AtFullSize() { form_.setViewScale(scale_); }
    AtFullSize(const AtFullSize&) = delete;
    AtFullSize& operator=(const AtFullSize&) = delete;

private:
    GridFormWidget& form_;
    double scale_;
};

bool colorOf(const QVariant& value, host::Color& color)
{
    if (value.metaType() == QMetaType::fromType<host::Color>()) {
        color = value.value<host::Color>();
        return true;
    }
    if (value.typeId() == QMetaType::QColor) {
        QColor c = value.value<QColor>();
        // Red goes into the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives
        // 0x000080FF.
        color = host::Color{static_cast<std::uint32_t>(c.red() | c.green() << 8 | c.blue() << 16)};
        return true;
    }
    bool ok = false;
    qlonglong bits = value.toLongLong(&ok);
    // The range takes in both the signed and the unsigned spelling of the same 32 bits:
    // -2147483643 and 2147483653 both become 0x80000005. The signed one matters because
    // formProperty hands BackColor out as an int.
    if (!ok || bits < INT32_MIN || bits > UINT32_MAX) return false;
    color = host::Color{static_cast<std::uint32_t>(bits)};
    return true;
}

}  // namespace

DesignForm::DesignForm(rt::Loader& loader, QObject* parent)
    : QObject(parent), loader_(loader), widget_(new GridFormWidget)
{
    widget_->setObjectName(QStringLiteral("designForm"));
    widget_->setUserMode(false);
    reset();
}

DesignForm::~DesignForm()
{
    // The controls go before the loader that made them may unload their libraries.
    if (widget_) {
        widget_->clear();
        // Once the widget has a parent, that parent owns and deletes it; without one it has to be
        // deleted here.
        if (!widget_->parent()) delete widget_.data();
    }
}

GridFormWidget& DesignForm::widget() const { return *widget_; }

void DesignForm::changed()
{
    // Inside a batch the change is only noted, however many there are; the outermost Batch emits
    // the signal when it ends.
    if (batches_ > 0) changedInBatch_ = true;
    else emit itemsChanged();
}

DesignForm::Batch::Batch(DesignForm& form) : form_(form)
{
    // Batches nest: the outermost one alone freezes the canvas, and an inner one just raises the
    // count.
    if (form_.batches_++ > 0) return;
    // A control that spins the event loop while it takes a new size (a clock's DoEvents)
    // would repaint the canvas, every selection handle with it, once per control.
    if (QWidget* canvas = form_.widget_ ? form_.widget_->parentWidget() : nullptr) {
        // The canvas is remembered only if this batch was the one to switch its updates off. If
        // they were already off, the destructor leaves them so for whoever did it.
        frozen_ = canvas;
        if (canvas->updatesEnabled()) canvas->setUpdatesEnabled(false);
        else frozen_ = nullptr;
    }
}

DesignForm::Batch::~Batch()
{
    if (--form_.batches_ > 0) return;
    if (frozen_) frozen_->setUpdatesEnabled(true);  // one repaint of what changed
    // The flag is cleared before the signal goes out, so a slot that opens a batch of its own
    // starts with a clean flag.
    if (std::exchange(form_.changedInBatch_, false)) emit form_.itemsChanged();
}

// --- the whole form ----------------------------------------------------------------------

void DesignForm::reset()
{
    doc::FormDocument empty;
    empty.width = static_cast<host::Single>(kNewFormWidth);
    empty.height = static_cast<host::Single>(kNewFormHeight);
    empty.caption = "Form1";
    load(empty, QString());
}

// Replaces all items and returns the problems met on the way. Selection, index and kept rectangles
// are emptied first, since they refer to the old items; the new ones are built at 100 % and are
// watched and adopted only once all of them exist.
QStringList DesignForm::load(const doc::FormDocument& document, const QString& source)
{
    OwnChanges own(*this);
    select({});  // before the items go, so nobody is left showing one
    byName_.clear();
    rects_.clear();
    QStringList problems;
    {
        AtFullSize full(*widget_);
        if (zoom_ != 1) widget_->resize(formSize_);  // a document without a size keeps it
        problems = loadItems(*widget_, loader_, document, source);
        // The widget still has its 100 % size at this point. It must be read before setFormSize
        // below resizes the widget to the zoomed size.
        if (zoom_ != 1) formSize_ = widget_->size();
    }
    // At zoom 2 a form of 400 by 300 gets a widget of 800 by 600; at zoom 1 this sets the size the
    // widget already has.
    setFormSize(formSize());
    for (QWidget* item : items()) {
        watch(item);
        adopt(item);
    }
    changed();
    emit codeChanged();
    return problems;
}

QString DesignForm::code() const { return widget_->code(); }

void DesignForm::setCode(const QString& code)
{
    widget_->setCode(code);
    emit codeChanged();
}

bool DesignForm::toDocument(doc::FormDocument& document, QString* error) const
{
    OwnChanges own(*this);
    if (!itemsDocument(*widget_, document, error)) return false;
    // At zoom 1 the widgets' geometry is the true one. Otherwise the sizes just written come from
    // scaled widgets and are replaced below from the kept 100 % pixels.
    if (zoom_ == 1) return true;
    const double tpp = twipsPerPixel();
    document.width = static_cast<host::Single>(formSize_.width() * tpp);
    document.height = static_cast<host::Single>(formSize_.height() * tpp);
    const QList<QWidget*> all = items();
    // Items and entries are paired by position alone, so this relies on the document listing its
    // controls in the order of items().
    for (qsizetype i = 0; i < all.size() && i < static_cast<qsizetype>(document.controls.size()); ++i)
        fixGeometry(all[i], document.controls[static_cast<std::size_t>(i)]);
    return true;
}

bool DesignForm::entryOf(QWidget* item, doc::ControlEntry& entry, QString* error) const
{
    if (!itemEntry(item, entry, error)) return false;
    fixGeometry(item, entry);
    return true;
}

void DesignForm::fixGeometry(const QWidget* item, doc::ControlEntry& entry) const
{
    // As a control or a placeholder saves itself at 100 %.
    if (zoom_ == 1) return;
    const double tpp = twipsPerPixel();
    const QRect r = rectOf(item);
    entry.left = static_cast<host::Single>(r.x() * tpp);
    entry.top = static_cast<host::Single>(r.y() * tpp);
    entry.width = static_cast<host::Single>(r.width() * tpp);
    entry.height = static_cast<host::Single>(r.height() * tpp);
}

// --- the zoom ------------------------------------------------------------------------------

double DesignForm::twipsPerPixel() const { return widget_->baseTwipsPerPixel(); }

// Gives an item's rectangle at 100 %. While the widget sits where the zoom put it, the kept
// rectangle is returned as it is, because converting back would lose pixels: at zoom 0.5 a left
// edge of 101 is shown at 51, which converts back to 102.
QRect DesignForm::rectOf(const QWidget* item) const
{
    if (zoom_ == 1 || !item) return item ? item->geometry() : QRect();
    auto found = rects_.constFind(item);
    const QRect now = item->geometry();
    // An item without a kept rectangle has nothing but its zoomed geometry to go by.
    if (found == rects_.cend()) return unshown(now);
    const QRect kept = *found, shownKept = shown(kept);
    if (shownKept == now) return kept;
    // A control that changed its own size (the compass keeps itself square) did so in the
    // zoomed pixels: an edge it moved follows from them; an edge within the pixel that the
    // zoom rounds to stays where it was at 100 %.
    const QRect derived = unshown(now);
    // Each edge is judged alone. At zoom 0.5 an item kept at left 101, width 51 is shown from 51
    // to 76. If it shrinks itself to end at 71, the left edge stays 101 and the right becomes 142,
    // so the width is 41.
    auto edge = [](int keptEdge, int shownEdge, int nowEdge, int derivedEdge) {
        return std::abs(shownEdge - nowEdge) <= 1 ? keptEdge : derivedEdge;
    };
    const int left = edge(kept.left(), shownKept.left(), now.left(), derived.left());
    const int top = edge(kept.top(), shownKept.top(), now.top(), derived.top());
    // The far edges are taken as position plus size, because QRect::right() and bottom() lie one
    // pixel short of that.
    const int right = edge(kept.x() + kept.width(), shownKept.x() + shownKept.width(), now.x() + now.width(),
                           derived.x() + derived.width());
    const int bottom = edge(kept.y() + kept.height(), shownKept.y() + shownKept.height(), now.y() + now.height(),
                            derived.y() + derived.height());
    return {left, top, right - left, bottom - top};
}

QSize DesignForm::formSize() const { return zoom_ == 1 ? widget_->size() : formSize_; }

// Scales the edges and takes the size from their difference, so controls that touch at 100 % still
// touch when zoomed. At zoom 0.5, one from 0 to 51 and its neighbour starting at 51 both get the
// edge 26; rounding widths separately could open a gap or an overlap.
QRect DesignForm::shown(const QRect& r) const
{
    if (zoom_ == 1) return r;
    auto at = [this](int pixels) { return std::clamp(qRound(pixels * zoom_), -kMaxPixels, kMaxPixels); };
    const int left = at(r.x()), top = at(r.y());
    return {left, top, at(r.x() + r.width()) - left, at(r.y() + r.height()) - top};
}

QRect DesignForm::unshown(const QRect& r) const
{
    auto at = [this](int pixels) { return qRound(pixels / zoom_); };
    const int left = at(r.x()), top = at(r.y());
    return {left, top, at(r.x() + r.width()) - left, at(r.y() + r.height()) - top};
}

// Rounds down, so each shown pixel maps to the form pixel it is part of. At zoom 2 the shown
// pixels 4 and 5 both give 2, where rounding to nearest would turn 5 into 3; -1 gives -1 and so
// stays outside the form.
QPoint DesignForm::fromShown(QPoint point) const
{
    if (zoom_ == 1) return point;
    return {static_cast<int>(std::floor(point.x() / zoom_)), static_cast<int>(std::floor(point.y() / zoom_))};
}

void DesignForm::setFormSize(const QSize& size)
{
    if (zoom_ == 1) {
        widget_->resize(size);
        return;
    }
    // formSize_ is kept up to date only while zoomed; formSize() reads the widget itself at zoom
    // 1.
    formSize_ = size;
    widget_->resize(shown(QRect(QPoint(0, 0), size)).size());
}

// Expects an item whose geometry is still in 100 % pixels, and must run once per item, as a second
// call would take the zoomed rectangle for the true one. At zoom 1.5 an item at 10, 20 of 100 by
// 30 is kept as such and shown at 15, 30 with 150 by 45.
void DesignForm::adopt(QWidget* item)
{
    if (zoom_ == 1 || !item) return;
    const QRect rect = item->geometry();
    rects_.insert(item, rect);
    item->setGeometry(shown(rect));
    if (auto* control = qobject_cast<ControlWidget*>(item)) control->setViewScale(zoom_);
}

void DesignForm::setZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    OwnChanges own(*this);
    Batch batch(*this);
    // The 100 % rectangles and the form's size are collected before zoom_ changes, since rectOf
    // and formSize work by the current zoom. Starting from these rather than from the shown
    // geometry keeps rounding from adding up over repeated zooming.
    const QList<QWidget*> all = items();
    QHash<const QWidget*, QRect> rects;
    for (QWidget* item : all) rects.insert(item, rectOf(item));
    const QSize size = formSize();
    zoom_ = zoom;
    widget_->setViewScale(zoom);
    rects_.clear();
    // At zoom 1 the map stays empty, because the widgets' geometry then is the 100 % geometry and
    // a second copy could go stale.
    if (zoom != 1) rects_ = rects;
    setFormSize(size);
    for (QWidget* item : all) {
        item->setGeometry(shown(rects.value(item)));
        if (auto* control = qobject_cast<ControlWidget*>(item)) control->setViewScale(zoom);
    }
    changed();
}

// --- items ---------------------------------------------------------------------------------

QList<QWidget*> DesignForm::items() const { return formItems(*widget_); }

QWidget* DesignForm::item(const QString& name) const
{
    QWidget* found = byName_.value(key(name));
    // The index entry alone is not enough: the widget's present name must match as well, ignoring
    // case, so an entry filed under a name the widget no longer has finds nothing.
    return found && found->objectName().compare(name, Qt::CaseInsensitive) == 0 ? found : nullptr;
}

void DesignForm::index(QWidget* item) { byName_.insert(key(item->objectName()), item); }

// Must run while the item still has the name it was indexed under, as the key is made from that
// name. An entry that points to another item of the same key is left alone.
void DesignForm::unindex(const QWidget* item)
{
    auto found = byName_.find(key(item->objectName()));
    if (found != byName_.end() && found.value() == item) byName_.erase(found);
}

bool DesignForm::nameTaken(const QString& name, const QWidget* except) const
{
    // Leaving out except lets an item keep its own name, for instance when only the case of its
    // letters changes.
    QWidget* found = item(name);
    return found && found != except;
}

void DesignForm::watch(QWidget* item)
{
    index(item);
    auto* control = qobject_cast<ControlWidget*>(item);
    if (!control) return;
    // The guarded pointer keeps the handler from passing on a control that is gone. Changes are
    // passed on only while ownChanges_ is zero, so what the form does to a control itself is not
    // reported as the control's doing.
    QPointer<ControlWidget> guarded(control);
    connect(control, &ControlWidget::propertyChanged, this, [this, guarded](const QString& name) {
        if (ownChanges_ == 0 && guarded) emit controlChanged(guarded, name);
    });
}

ControlWidget* DesignForm::place(const QString& progId, const QString& name, const QRect& rect,
                                 QString* error)
{
    OwnChanges own(*this);
    ControlWidget* control = nullptr;
    {
        AtFullSize full(*widget_);
        double tpp = widget_->twipsPerPixel();
        // addControl takes the position in twips, so the pixels are converted with the factor in
        // force at full size, whatever the zoom.
        control = widget_->addControl(loader_, progId, name, QPointF(rect.x() * tpp, rect.y() * tpp), error);
        if (!control) return nullptr;
        // A size with either side zero or less counts as empty, and the control keeps the size it
        // came with.
        if (!rect.size().isEmpty()) {
            control->resize(rect.size());
            control->layOutNow();
        }
    }
    watch(control);
    adopt(control);
    changed();
    return control;
}

// Index is a place in the stacking order, 0 being the bottom; a negative one, or one past the end,
// leaves the item on top. With items A, B, C and index 1, B is looked up before the new item joins
// the list, and the new one goes directly under it: A, new, B, C.
QWidget* DesignForm::insert(const doc::ControlEntry& entry, int index, QString* problem)
{
    OwnChanges own(*this);
    // Only a place among the others needs them; on top is where a new child goes anyway.
    QWidget* under = nullptr;
    if (index >= 0) {
        QList<QWidget*> before = items();
        if (index < before.size()) under = before[index];
    }
    QWidget* item = nullptr;
    {
        AtFullSize full(*widget_);
        item = addItem(*widget_, loader_, entry, problem);
    }
    if (under) item->stackUnder(under);
    watch(item);
    adopt(item);
    changed();
    return item;
}

void DesignForm::remove(QWidget* item) { remove(QList<QWidget*>{item}); }

void DesignForm::remove(const QList<QWidget*>& gone)
{
    QSet<const QWidget*> going;
    for (QWidget* item : gone)
        if (item) going.insert(item);
    if (going.isEmpty()) return;
    OwnChanges own(*this);
    // Deselected before they go, so nobody is left showing one.
    QList<QWidget*> rest = selection();
    if (rest.removeIf([&](QWidget* item) { return going.contains(item); }) > 0) select(rest);
    for (QWidget* item : gone) {
        // Taking the item out of the set marks it as done. A pointer listed twice fails this test
        // the second time and is not touched after its deletion.
        if (!item || !going.remove(item)) continue;  // each once
        // Needs the item's name, so it comes before the delete.
        unindex(item);
        rects_.remove(item);
        delete item;
    }
    pruneSelection();
    changed();
}

// Each number is the place the item has in the order as built so far, so entries should come
// lowest first. With A, D on the form, B at 1 and C at 2 give A, B, C, D; taken the other way
// round they would give A, B, D, C. Numbers past the end put the item on top.
QList<QWidget*> DesignForm::insertAt(const std::vector<std::pair<int, const doc::ControlEntry*>>& entries)
{
    OwnChanges own(*this);
    QList<QWidget*> order = items();
    QList<QWidget*> added;
    for (const auto& [at, entry] : entries) {
        QWidget* item = nullptr;
        {
            AtFullSize full(*widget_);
            item = addItem(*widget_, loader_, *entry, nullptr);
        }
        watch(item);
        adopt(item);
        added << item;
        order.insert(std::clamp<qsizetype>(at, 0, order.size()), item);
    }
    // One pass from the bottom: each raised above the ones before it.
    if (order != items())
        for (QWidget* item : order) item->raise();
    changed();
    return added;
}

QStringList DesignForm::stackOrder() const
{
    QStringList names;
    for (QWidget* item : items()) names << item->objectName();
    return names;
}

// Named items come first, in the order of the names; a name without an item is skipped and a
// repeated one counts once. The rest follow in stacking order: names C, A, C with items A, B, C
// give C, A, B.
QList<QWidget*> DesignForm::tabOrder() const
{
    QList<QWidget*> order;
    QSet<const QWidget*> placed;
    for (const QString& name : widget_->tabOrderNames())
        if (QWidget* found = item(name); found && !placed.contains(found)) {
            order << found;
            placed.insert(found);
        }
    for (QWidget* item : items())
        if (!placed.contains(item)) order << item;
    return order;
}

QStringList DesignForm::tabOrderNames() const { return widget_->tabOrderNames(); }

void DesignForm::setTabOrder(const QStringList& names)
{
    widget_->setTabOrderNames(names);
    changed();
}

// Each raise puts an item above all others, so the last name ends on top and items not named sink
// below the named ones. For A, B, C the names B, A give C, B, A.
void DesignForm::restack(const QStringList& bottomFirst)
{
    for (const QString& name : bottomFirst)
        if (QWidget* found = item(name)) found->raise();
    changed();
}

void DesignForm::setGeometryOf(QWidget* item, const QRect& rect)
{
    // Compares at 100 %, not as shown. At zoom 0.5 a move from 101 to 102 leaves the widget at 51,
    // yet it is a real change and has to be recorded.
    if (!item || rectOf(item) == rect) return;
    OwnChanges own(*this);
    // Stored before the widget moves, so that rectOf already gives the new rectangle if the item
    // is asked for it while it resizes.
    if (zoom_ != 1) rects_.insert(item, rect);
    item->setGeometry(shown(rect));
    // The control lays itself out before the sheet and the handles read it back.
    if (auto* control = qobject_cast<ControlWidget*>(item)) control->layOutNow();
    changed();
}

void DesignForm::rename(QWidget* item, const QString& name)
{
    if (!item) return;
    // The old name's entry has to go before the name changes; index then files the item under the
    // new one.
    unindex(item);
    item->setObjectName(name);
    index(item);
    changed();
}

// --- selection -------------------------------------------------------------------------------

QList<QWidget*> DesignForm::selection() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& item : selection_)
        if (item) out.push_back(item);
    return out;
}

QList<ControlWidget*> DesignForm::selectedControls() const
{
    QList<ControlWidget*> out;
    for (QWidget* item : selection())
        if (auto* control = qobject_cast<ControlWidget*>(item)) out.push_back(control);
    return out;
}

bool DesignForm::isSelected(const QWidget* item) const { return item && selected_.contains(item); }

void DesignForm::select(const QList<QWidget*>& chosen)
{
    QList<QPointer<QWidget>> next;
    QSet<const QWidget*> taken;
    // Takes only direct children of the form that the index holds under their current name, each
    // once. The given order is kept, as the first selected item is the one arranging goes by.
    for (QWidget* item : chosen)
        if (item && item->parent() == widget_.data() && byName_.value(key(item->objectName())) == item &&
            !taken.contains(item)) {
            taken.insert(item);
            next.push_back(item);
        }
    // The same items in another order count as a new selection; an identical list emits nothing.
    if (next == selection_) return;
    selection_ = next;
    selected_ = std::move(taken);
    emit selectionChanged();
}

void DesignForm::selectNames(const QStringList& names)
{
    QList<QWidget*> chosen;
    for (const QString& name : names)
        if (QWidget* found = item(name)) chosen.push_back(found);
    select(chosen);
}

void DesignForm::pruneSelection()
{
    // Drops items that were deleted, without a signal. The set of raw pointers is rebuilt along
    // with the list, since a later widget could get the address of a deleted one and would then
    // seem selected.
    if (selection_.removeIf([](const QPointer<QWidget>& item) { return item.isNull(); }) == 0) return;
    selected_.clear();
    for (const QPointer<QWidget>& item : selection_) selected_.insert(item);
}

// --- the form's own properties ---------------------------------------------------------------

const QStringList& DesignForm::formPropertyNames()
{
    static const QStringList kNames{QStringLiteral("Caption"), QStringLiteral("Width"),
                                    QStringLiteral("Height"), QStringLiteral("Font"),
                                    QStringLiteral("BackColor")};
    return kNames;
}

bool DesignForm::isFormProperty(const QString& name)
{
    // Name is accepted here although formPropertyNames leaves it out.
    return formPropertyNames().contains(name, Qt::CaseInsensitive) || name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
}

QVariant DesignForm::formProperty(const QString& name) const
{
    const GridFormWidget& form = *widget_;
    if (name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) return form.caption();
    if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) return form.formName();
    // Worked out from the 100 % size, so the zoom does not show in the value: 400 pixels at 15
    // twips each give 6000.
    if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0) return formSize().width() * twipsPerPixel();
    if (name.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0) return formSize().height() * twipsPerPixel();
    if (name.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        return QVariant::fromValue(std::make_shared<host::Font>(form.formFont()));
    // A form without a colour of its own falls through to the invalid value below, which
    // setFormProperty takes as the request to clear the colour.
    if (name.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0 && form.backColor())
        return static_cast<int>(form.backColor()->value);
    return {};
}

// Sets one property, matched without regard to case. Every refusal returns before the form is
// touched and without a change signal; values that pass reach changed() at the end.
bool DesignForm::setFormProperty(const QString& name, const QVariant& value, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    GridFormWidget& form = *widget_;
    OwnChanges own(*this);
    if (name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        form.setCaption(value.toString());
    } else if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
        // The document holds a form's name by the rule of a control's.
        if (std::string fault = doc::controlNameFault(value.toString().toStdString()); !fault.empty())
            return fail(QStringLiteral("the form cannot be named '%1': %2").arg(value.toString(), QString::fromStdString(fault)));
        form.setFormName(value.toString());
    } else if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        // The test below is written as not (twips >= 0) so that it turns down NaN along with
        // negative numbers, as a plain twips < 0 would let NaN through.
        double twips = value.toDouble(&ok);
        // The document's range; within it, no more than the form's widget can show.
        if (!ok || !(twips >= 0) || twips > doc::limits::kTwips)
            return fail(tr("%1 must be a number of twips from 0 to %2")
                            .arg(name).arg(doc::limits::kTwips, 0, 'f', 0));
        const double tpp = twipsPerPixel();
        if (!fitsPixels(twips, tpp))
            return fail(tr("%1 of %2 twips is more than the designer shows (%3 pixels, %4 twips)")
                            .arg(name).arg(twips, 0, 'f', 0).arg(kMaxPixels)
                            .arg(qRound(kMaxPixels * tpp)));
        // Starts from the current size, so setting one side leaves the other as it is.
        QSize size = formSize();
        if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0) size.setWidth(pixelsOf(twips, tpp));
        else size.setHeight(pixelsOf(twips, tpp));
        setFormSize(size);
    } else if (name.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        host::Font::Attributes font = attributesOf(value, &ok);
        if (!ok || font.name.empty() || !(font.size > 0)) return fail(tr("Font must be a font with a name and a size"));
        form.setFormFont(font);
    } else if (name.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) {
        host::Color color;
        // An invalid value removes the form's own colour, so a value read by formProperty can be
        // written back even when none was set.
        if (!value.isValid()) form.setBackColor(std::nullopt);
        else if (colorOf(value, color) && host::isValidColor(color)) form.setBackColor(color);
        else return fail(tr("BackColor must be a colour: a plain colour or a system colour 0 to 30"));
    } else {
        return fail(tr("the form has no property '%1'").arg(name));
    }
    changed();
    return true;
}

}  // namespace qthost
