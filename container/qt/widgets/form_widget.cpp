/*
 * Turns a form document into live controls on a widget and writes them back. Loading checks the
 * geometry, clears the old controls, reads the form's own fields and only then creates controls,
 * because each new one is handed its mode, font, clock and time reference from those fields.
 * Saving walks the controls bottom first and loading adds each on top of the last, so the stacking
 * order survives a round trip. Controls sit directly on the form or inside groups, and controls()
 * flattens the two into one list for the setters that pass a changed value on.
 */
#include "container/qt/widgets/form_widget.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <charconv>
#include <cstdint>

#include "container/document/limits.h"
#include "container/qt/code/form_code.h"
#include "container/qt/widgets/control_group.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/twips.h"
#include "host/ascii.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/system_colors.h"

namespace qthost {

FormWidget::FormWidget(QWidget* parent) : QWidget(parent)
{
    // Gives the form the palette's window colour when backColor_ is empty and paintEvent draws
    // nothing.
    setAutoFillBackground(true);
}

// Deletes the controls while the form's members still exist; left to the QWidget destructor, they
// would go after font_, time_ and the rest were already destroyed.
FormWidget::~FormWidget() { clear(); }

void FormWidget::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

double FormWidget::twipsPerPixel() const { return qthost::twipsPerPixel(*this); }
QSizeF FormWidget::sizeInTwips() const { return qthost::sizeInTwips(*this); }
void FormWidget::resizeInTwips(const QSizeF& twips) { resize(toPixels(twips, twipsPerPixel())); }

// Where a new control goes, on top of every control already there: on the form itself while
// it holds few controls or is being designed, otherwise in the topmost group (control_group.h),
// or a new one above it when that is full.
QWidget* FormWidget::holderOfNewControl()
{
    // This affects new controls only: setUserMode leaves those already placed in the parent they
    // have.
    if (!userMode_) return this;
    QObject* top = nullptr;  // the topmost control or group
    // Qt keeps children in stacking order with the topmost last, so the walk runs backwards and
    // stops at the first control or group, passing over other children such as the code engine.
    for (auto child = children().crbegin(); child != children().crend() && !top; ++child)
        if (qobject_cast<ControlGroup*>(*child) || qobject_cast<ControlWidget*>(*child)) top = *child;
    auto* topGroup = qobject_cast<ControlGroup*>(top);
    if (topGroup && !topGroup->isFull()) return topGroup;
    // A full top group never falls back to the form, even when few controls are left, because
    // topGroup is then set and a new group is made.
    if (!topGroup && controls().size() < ControlGroup::kControlsPerGroup) return this;
    auto* group = new ControlGroup(this);
    // Qt does not show a child added to a parent that is already visible.
    if (isVisible()) group->show();
    return group;
}

// Sets up the widget but creates no control in it: the callers follow with create() or load(), so
// mode, font, clock and time reference are in place before the control starts.
ControlWidget* FormWidget::newControlWidget(const QString& name, QPointF leftTopTwips)
{
    auto* widget = new ControlWidget(holderOfNewControl());
    widget->setObjectName(name);
    widget->setAmbient(userMode_, font_);
    widget->setTimeSource(time_);
    widget->setTimeReference(timeReference());
    widget->move(toPixels(leftTopTwips, twipsPerPixel()));
    return widget;
}

ControlWidget* FormWidget::addControl(rt::Loader& loader, const QString& progIdOrClsid,
                                      const QString& name, QPointF leftTopTwips, QString* error)
{
    // control() ignores ASCII case, so 'clock1' is refused while 'Clock1' exists.
    if (control(name)) {
        if (error) *error = QCoreApplication::translate("qthost::FormWidget",
                                                        "the form already has a control named '%1'").arg(name);
        return nullptr;
    }
    // The QPointer turns null if the widget is destroyed during create(), so the delete, show and
    // return below never use a dead pointer.
    QPointer<ControlWidget> widget = newControlWidget(name, leftTopTwips);
    QString why;
    if (!widget->create(loader, progIdOrClsid, &why)) {
        if (error)
            *error = QCoreApplication::translate("qthost::FormWidget", "control '%1' (%2): %3")
                         .arg(name, progIdOrClsid, why);
        delete widget.data();
        return nullptr;
    }
    if (widget && isVisible()) widget->show();
    return widget;
}

void FormWidget::readFormFields(const doc::FormDocument& document)
{
    name_ = QString::fromStdString(document.name);
    setCaption(QString::fromStdString(document.caption));
    setFormFont(document.font);
    setBackColor(document.backColor);
    // Assigned directly, not through setTimeReference, so that an empty value stays empty and is
    // saved that way. Controls already on the form are not told; load() has removed them by now.
    timeReference_ = document.timeReference;
    tabOrder_.clear();
    for (const std::string& name : document.tabOrder) tabOrder_ << QString::fromStdString(name);
    code_ = QString::fromStdString(document.code);
    // A document without a positive width and height leaves the form at its current size.
    if (document.width > 0 && document.height > 0)
        resizeInTwips(QSizeF(document.width, document.height));
}

void FormWidget::writeFormFields(doc::FormDocument& document) const
{
    document.name = name_.toStdString();
    document.caption = caption_.toStdString();
    QSizeF size = sizeInTwips();
    document.width = static_cast<host::Single>(size.width());
    document.height = static_cast<host::Single>(size.height());
    document.font = font_;
    document.backColor = backColor_;
    document.timeReference = timeReference_;
    document.tabOrder.clear();
    for (const QString& name : tabOrder_) document.tabOrder.push_back(name.toStdString());
    document.code = code_.toStdString();
}

void FormWidget::startCode(rt::Loader& loader, const QString& fileName, CodeStart when)
{
    // The earlier engine goes before the new one is made, so two never serve the form at once;
    // running_ turns null by itself if the engine is destroyed elsewhere.
    delete running_;
    auto* code = new FormCode(*this, loader, fileName);
    running_ = code;
    // Connected before start(), since with LoadNow the code can fail inside that call.
    connect(code, &FormCode::failed, this,
            [this](const FormCode::Error& error) { emit codeFailed(error.text(), error.line); });
    code->start(code_, when == CodeStart::LoadNow);
}

// Unknown and repeated names are skipped, and controls not named follow from the bottom up. With
// controls A, B, C and the names B, b, X, the order is B, A, C. An empty list leaves the focus
// chain as it is.
void FormWidget::applyTabOrder()
{
    if (tabOrder_.isEmpty()) return;
    const QList<ControlWidget*> all = controls();
    QHash<QString, ControlWidget*> byName;
    for (ControlWidget* widget : all) byName.insert(widget->objectName().toLower(), widget);
    QList<ControlWidget*> order;
    QSet<ControlWidget*> placed;
    for (const QString& name : tabOrder_)
        if (ControlWidget* named = byName.value(name.toLower()); named && !placed.contains(named)) {
            order << named;
            placed.insert(named);
        }
    for (ControlWidget* widget : all)
        if (!placed.contains(widget)) order << widget;
    // A control that takes no focus (it takes no clicks) has no place in the chain.
    order.removeIf([](const ControlWidget* widget) { return widget->focusPolicy() == Qt::NoFocus; });
    // Each call places the second widget after the first, so the pairs must be linked from the
    // front; with fewer than two widgets nothing happens.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QString FormWidget::geometryFault(const doc::FormDocument& document, double tpp)
{
    auto fault = [&](const QString& what, const char* field, host::Single twips) {
        // Without a format, to_chars gives the shortest text that reads back as the same Single,
        // such as 0.1. It writes no terminating null, so the length is passed on explicitly.
        char shortest[32];  // the Single as written in the document
        char* end = std::to_chars(shortest, shortest + sizeof shortest, twips).ptr;
        return QCoreApplication::translate("qthost::FormWidget",
                                           "%1: %2 of %3 twips is outside what a form can show (%4 to %5 twips)")
            .arg(what, QLatin1String(field), QLatin1String(shortest, end - shortest),
                 QString::number(-kMaxPixels * tpp, 'g', 9), QString::number(kMaxPixels * tpp, 'g', 9));
    };
    // The pixels a shown form, or one control on it, covers: a window's backing store, a
    // control's cached layer.
    auto areaFault = [&](const QString& what, host::Single width, host::Single height) {
        // Callers have already put both sides through fitsPixels, so the pixel counts here are
        // true sizes and not values cut off at the limit.
        const QSize pixels = toPixels(QSizeF(width, height), tpp);
        if (std::uint64_t(pixels.width()) * std::uint64_t(pixels.height()) <= doc::limits::kShownPixels) return QString();
        return QCoreApplication::translate("qthost::FormWidget",
                                           "%1 is %2x%3 pixels on this screen, more than the limit of %4 "
                                           "pixels of one shown form or control")
            .arg(what)
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(doc::limits::kShownPixels);
    };
    const QString form = QCoreApplication::translate("qthost::FormWidget", "the form");
    if (!fitsPixels(document.width, tpp)) return fault(form, "width", document.width);
    if (!fitsPixels(document.height, tpp)) return fault(form, "height", document.height);
    if (QString area = areaFault(form, document.width, document.height); !area.isEmpty())
        return area;
    for (const doc::ControlEntry& entry : document.controls) {
        const QString control =
            QCoreApplication::translate("qthost::FormWidget", "control '%1'").arg(QString::fromStdString(entry.name));
        const struct {
            const char* field;
            host::Single twips;
        } fields[] = {{"left", entry.left}, {"top", entry.top}, {"width", entry.width}, {"height", entry.height}};
        // Left and top may be negative, because fitsPixels compares the magnitude. At 15 twips per
        // pixel the range is -491505 to 491505 twips (32767 x 15).
        for (const auto& [field, twips] : fields)
            if (!fitsPixels(twips, tpp)) return fault(control, field, twips);
        if (QString area = areaFault(control, entry.width, entry.height); !area.isEmpty()) return area;
    }
    return {};
}

bool FormWidget::load(rt::Loader& loader, const doc::FormDocument& document, QString* error)
{
    // Must come before clear(), so that a refused document leaves the present form untouched.
    if (QString fault = geometryFault(document, twipsPerPixel()); !fault.isEmpty()) {
        if (error) *error = fault;
        return false;
    }
    clear();
    readFormFields(document);
    for (const doc::ControlEntry& entry : document.controls)
        if (!addSavedControl(loader, entry, error)) return false;
    // Needs the finished set of controls, as it looks them up by name.
    applyTabOrder();
    return true;
}

ControlWidget* FormWidget::addSavedControl(rt::Loader& loader, const doc::ControlEntry& entry,
                                           QString* error)
{
    QPointer<ControlWidget> widget =
        newControlWidget(QString::fromStdString(entry.name), QPointF(entry.left, entry.top));
    if (!widget->load(loader, entry, error)) {
        delete widget.data();
        return nullptr;
    }
    if (widget && isVisible()) widget->show();
    return widget;
}

bool FormWidget::loadFile(rt::Loader& loader, const QString& path, QString* error,
                          std::optional<TimeReference> timeReference)
{
    doc::FormDocument document;
    std::string why;
    if (!doc::load(path.toStdString(), decodePicture, document, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    // Replaced in the document itself, because load() copies the value from there before it
    // creates the first control.
    if (timeReference) document.timeReference = timeReference;
    // load() makes the same check, but its message would lack the path.
    if (QString fault = geometryFault(document, twipsPerPixel()); !fault.isEmpty()) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, fault);
        return false;
    }
    return load(loader, document, error);
}

bool FormWidget::toDocument(doc::FormDocument& document, QString* error)
{
    // Filled separately and moved over at the end, so the caller's document is unchanged when a
    // control fails to save.
    doc::FormDocument out;
    writeFormFields(out);
    for (ControlWidget* widget : controls()) {
        doc::ControlEntry entry;
        entry.name = widget->objectName().toStdString();
        if (!widget->save(entry, error)) return false;
        out.controls.push_back(std::move(entry));
    }
    document = std::move(out);
    return true;
}

bool FormWidget::saveFile(const QString& path, QString* error)
{
    doc::FormDocument document;
    if (!toDocument(document, error)) return false;
    std::string why;
    if (!doc::save(path.toStdString(), document, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    return true;
}

ControlWidget* FormWidget::control(const QString& name) const
{
    // Borrows the string's buffer without copying. The temporary from objectName() lives until the
    // end of the comparison, so the view must not be kept longer.
    auto view = [](const QString& text) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    };
    for (ControlWidget* widget : controls())
        if (host::equalsIgnoringAsciiCase(view(widget->objectName()), view(name))) return widget;
    return nullptr;
}

QList<ControlWidget*> FormWidget::controls() const
{
    QList<ControlWidget*> found;
    // A group's controls take the group's own place in the list, which keeps it bottom first. The
    // result is a snapshot, so clear() can delete controls while going through it.
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<ControlWidget*>(child)) found.append(widget);
        else if (auto* group = qobject_cast<ControlGroup*>(child)) found.append(group->controls());
    }
    return found;
}

// Controls go before their groups, since deleting a group would delete its children with it. The
// form's name, code, tab order and running engine stay.
void FormWidget::clear()
{
    for (ControlWidget* widget : controls()) delete widget;
    for (ControlGroup* group : findChildren<ControlGroup*>(QString(), Qt::FindDirectChildrenOnly)) delete group;
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    // Groups are kept at the form's full size, so controls in them are not cut off when the form
    // grows.
    for (ControlGroup* group : findChildren<ControlGroup*>(QString(), Qt::FindDirectChildrenOnly))
        group->resize(size());
    QWidget::resizeEvent(event);
}

void FormWidget::setUserMode(bool runMode)
{
    userMode_ = runMode;
    for (ControlWidget* widget : controls()) widget->setAmbient(userMode_, font_);
}

void FormWidget::setFormFont(const host::Font::Attributes& font)
{
    font_ = font;
    for (ControlWidget* widget : controls()) widget->setAmbient(userMode_, font_);
}

void FormWidget::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    time_ = std::move(time);
    // Hands out the member, as the parameter is empty after the move.
    for (ControlWidget* widget : controls()) widget->setTimeSource(time_);
}

void FormWidget::setBackColor(std::optional<host::Color> color)
{
    if (color == backColor_) return;
    backColor_ = color;
    update();
}

QVariant FormWidget::shownBackColor() const
{
    // Never invalid: a form without a colour reads as ButtonFace, so writing the value just read
    // gives the form an explicit colour.
    return QVariant::fromValue(backColor_.value_or(host::system_color::ButtonFace));
}

void FormWidget::setShownBackColor(const QVariant& color)
{
    // A valid value of another type, such as a QColor or an int, is ignored.
    if (!color.isValid()) setBackColor(std::nullopt);
    else if (color.metaType() == QMetaType::fromType<host::Color>()) setBackColor(color.value<host::Color>());
}

void FormWidget::paintEvent(QPaintEvent*)
{
    // Filled here rather than through the palette, which the controls would inherit.
    if (!backColor_) return;
    QPainter painter(this);
    // The palette is needed to turn a system colour into a real one.
    painter.fillRect(rect(), toQColor(*backColor_, palette()));
}

void FormWidget::setTimeReference(TimeReference reference)
{
    // From here on the form has a reference of its own and saves it, even when it is Local.
    timeReference_ = reference;
    for (ControlWidget* widget : controls()) widget->setTimeReference(reference);
}

}  // namespace qthost
