/*
 * Joins two property lists under one index range: the base sheet's entries come first and the
 * control's follow, so a control property's index is the base count plus its place in the list.
 * Methods that take an index try controlProperty() first and pass what it doesn't claim to the
 * base sheet, if there is one. The control list is cached for one class description and rebuilt at
 * the next lookup after the class changes. Control values are written as the widget's dynamic
 * properties, while readable ones are read back from the control itself.
 */
#include "plugins/designer/control_property_sheet.h"

#include <QTimer>
#include <QtDesigner/QDesignerPropertyEditorInterface>

#include "container/qt/designer/property_list.h"
#include "plugins/designer/editor_values.h"

namespace designerplugin {
namespace {

// A view need not end in a null character, so the length is passed along.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ControlPropertySheet::ControlPropertySheet(qthost::ControlWidget* widget, QObject* base,
                                           QDesignerFormEditorInterface* core, QObject* parent)
    : QObject(parent),
      widget_(widget),
      base_(base),
      baseSheet_(qobject_cast<QDesignerPropertySheetExtension*>(base)),
      baseDynamic_(qobject_cast<QDesignerDynamicPropertySheetExtension*>(base)),
      core_(core)
{
    // A base offering just one of the two interfaces is dropped whole, so a test of base_ alone
    // covers both raw pointers. base_ also turns null when the base object is destroyed, which
    // keeps those pointers from being used afterwards.
    if (!baseSheet_ || !baseDynamic_) {
        base_ = nullptr;
        baseSheet_ = nullptr;
        baseDynamic_ = nullptr;
    }
}

// --- the control's properties -------------------------------------------------------------

const rt::ClassDescription* ControlPropertySheet::currentClass() const
{
    const rt::ClassDescription* cls = nullptr;
    // No widget, no control in it, or a control without type information all count as having no
    // class.
    if (!widget_ || !widget_->dispatch() || host::failed(widget_->dispatch()->typeInfo(cls))) return nullptr;
    return cls;
}

const QList<ControlPropertySheet::ControlProperty>& ControlPropertySheet::controlProperties() const
{
    const rt::ClassDescription* cls = currentClass();
    // The description's address is the cache key. With no class at the start, null equals null and
    // the empty list is returned. References and pointers into the list hold only until a lookup
    // finds another class.
    if (cls == listedClass_) return listed_;
    listedClass_ = cls;
    listed_.clear();
    if (!cls) return listed_;
    for (const qthost::ListedProperty& property : qthost::listedProperties(*cls)) {
        // A form can only set what can be put, in a type Designer edits; a name the widget
        // has as a property of its own cannot be a dynamic property.
        if (!property.writable || !editorType(property.type).isValid()) continue;
        if (widget_->metaObject()->indexOfProperty(property.name.toUtf8().constData()) >= 0) continue;
        listed_.append({property.name, property.type, property.readable});
    }
    return listed_;
}

int ControlPropertySheet::baseCount() const { return base_ ? baseSheet_->count() : 0; }

const ControlPropertySheet::ControlProperty* ControlPropertySheet::controlProperty(int index) const
{
    // With 60 base entries and 3 control properties, index 61 gives own 1, the second control
    // property; index 59 gives -1 and so nullptr.
    const int own = index - baseCount();
    const QList<ControlProperty>& properties = controlProperties();
    return own >= 0 && own < properties.size() ? &properties[own] : nullptr;
}

int ControlPropertySheet::indexOfControlProperty(const QString& name) const
{
    const QList<ControlProperty>& properties = controlProperties();
    for (qsizetype i = 0; i < properties.size(); ++i)
        if (properties[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ControlPropertySheet::shadowed(int index) const
{
    // The index test keeps control entries from shadowing themselves. Shadowed entries report
    // themselves as not visible, not changed and not dynamic, so one name isn't shown or saved
    // twice.
    return base_ && index < baseCount() && indexOfControlProperty(baseSheet_->propertyName(index)) >= 0;
}

QVariant ControlPropertySheet::controlValue(const ControlProperty& property) const
{
    if (!widget_) return {};
    // A write-only property falls back to what the form set. If that is nothing, the invalid value
    // becomes the editor type's empty value in toEditorValue().
    const QVariant value = property.readable ? widget_->get(property.name)
                                             : widget_->property(property.name.toUtf8().constData());
    return toEditorValue(property.type, value, widget_->palette());
}

void ControlPropertySheet::remakeControl()
{
    // A control cannot forget a value; a new one of the same class starts from the class's
    // own values, and the widget puts into it the properties the form still sets.
    const QString progId = widget_->progId();
    // Going through the empty ProgID makes the second call a change of class, not a repeat of the
    // present one.
    widget_->setProgId(QString());
    widget_->setProgId(progId);
}

// The caller must take before ahead of the base sheet call, since any base property may turn out
// to be the one that selects the class.
void ControlPropertySheet::refreshEditorIfClassChanged(const rt::ClassDescription* before)
{
    if (currentClass() == before || !core_) return;
    // Later: Designer is in the middle of the command that changed the class.
    QTimer::singleShot(0, this, [this] {
        // By the time this runs the core or widget may be gone, or the user may have selected
        // something else, so all are checked again. With this as the timer's context, the call is
        // dropped if the sheet is deleted first.
        QDesignerPropertyEditorInterface* editor = core_ ? core_->propertyEditor() : nullptr;
        if (editor && widget_ && editor->object() == widget_) editor->setObject(widget_);
    });
}

// --- QDesignerPropertySheetExtension --------------------------------------------------------

int ControlPropertySheet::count() const { return baseCount() + static_cast<int>(controlProperties().size()); }

int ControlPropertySheet::indexOf(const QString& name) const
{
    // The control's entry wins over a base entry of the same name, so a lookup by name doesn't
    // land on a shadowed one.
    if (int own = indexOfControlProperty(name); own >= 0) return baseCount() + own;
    return base_ ? baseSheet_->indexOf(name) : -1;
}

QString ControlPropertySheet::propertyName(int index) const
{
    if (const ControlProperty* property = controlProperty(index)) return property->name;
    return base_ ? baseSheet_->propertyName(index) : QString();
}

QString ControlPropertySheet::propertyGroup(int index) const
{
    // controlProperty() has just brought listedClass_ up to date, and a property was found, so the
    // class can't be null here: no class means an empty list.
    if (controlProperty(index)) return fromView(listedClass_->progId);
    return base_ ? baseSheet_->propertyGroup(index) : QString();
}

void ControlPropertySheet::setPropertyGroup(int index, const QString& group)
{
    // The control's properties stay under their class.
    if (!controlProperty(index) && base_) baseSheet_->setPropertyGroup(index, group);
}

bool ControlPropertySheet::hasReset(int index) const
{
    if (controlProperty(index)) return true;
    return base_ && baseSheet_->hasReset(index);
}

bool ControlPropertySheet::reset(int index)
{
    if (const ControlProperty* property = controlProperty(index)) {
        if (!widget_) return false;
        // An invalid QVariant removes a dynamic property. This must precede remakeControl(), or
        // the new control would be given the old value again. The property pointer isn't used
        // after that, because the list it points into may be rebuilt while the class is away.
        widget_->setProperty(property->name.toUtf8().constData(), QVariant());
        remakeControl();
        return true;
    }
    if (!base_) return false;
    const rt::ClassDescription* before = currentClass();
    const bool done = baseSheet_->reset(index);
    refreshEditorIfClassChanged(before);
    return done;
}

bool ControlPropertySheet::isVisible(int index) const
{
    if (controlProperty(index)) return true;
    return base_ && !shadowed(index) && baseSheet_->isVisible(index);
}

void ControlPropertySheet::setVisible(int index, bool visible)
{
    // Control properties are reported as visible whatever is asked, so the request is dropped for
    // them.
    if (!controlProperty(index) && base_) baseSheet_->setVisible(index, visible);
}

bool ControlPropertySheet::isAttribute(int index) const
{
    if (controlProperty(index)) return false;
    return base_ && baseSheet_->isAttribute(index);
}

void ControlPropertySheet::setAttribute(int index, bool attribute)
{
    if (!controlProperty(index) && base_) baseSheet_->setAttribute(index, attribute);
}

QVariant ControlPropertySheet::property(int index) const
{
    if (const ControlProperty* property = controlProperty(index)) return controlValue(*property);
    return base_ ? baseSheet_->property(index) : QVariant();
}

void ControlPropertySheet::setProperty(int index, const QVariant& value)
{
    if (const ControlProperty* property = controlProperty(index)) {
        // The value goes to the dynamic property, not straight to the control, because that is
        // what marks it as set by the form.
        if (widget_) widget_->setProperty(property->name.toUtf8().constData(), fromEditorValue(value));
        return;
    }
    if (!base_) return;
    const rt::ClassDescription* before = currentClass();
    // If this changes the class, the indexes past the base entries stand for the new class's
    // properties from here on.
    baseSheet_->setProperty(index, value);
    refreshEditorIfClassChanged(before);
}

bool ControlPropertySheet::isChanged(int index) const
{
    // Being held by the widget is what counts, not differing from the class's own value: a
    // property set to its default is still changed.
    if (const ControlProperty* property = controlProperty(index))
        return widget_ && widget_->property(property->name.toUtf8().constData()).isValid();
    return base_ && !shadowed(index) && baseSheet_->isChanged(index);
}

void ControlPropertySheet::setChanged(int index, bool changed)
{
    if (const ControlProperty* property = controlProperty(index)) {
        // Asking for the state it already has does nothing, which spares the control a needless
        // remake when an unset property is marked unchanged.
        if (!widget_ || changed == isChanged(index)) return;
        // Changed means the form sets it: hold what the control shows, or let go of it.
        if (changed) widget_->setProperty(property->name.toUtf8().constData(), controlValue(*property));
        else reset(index);
        return;
    }
    if (base_) baseSheet_->setChanged(index, changed);
}

bool ControlPropertySheet::isEnabled(int index) const
{
    if (controlProperty(index)) return true;
    return base_ && baseSheet_->isEnabled(index);
}

// --- QDesignerDynamicPropertySheetExtension -------------------------------------------------

bool ControlPropertySheet::dynamicPropertiesAllowed() const
{
    return base_ && baseDynamic_->dynamicPropertiesAllowed();
}

int ControlPropertySheet::addDynamicProperty(const QString& name, const QVariant& value)
{
    // Removing a control property and undoing that comes back here.
    if (int own = indexOfControlProperty(name); own >= 0) {
        // The property is already listed, so its existing index is returned and no entry is added.
        const int index = baseCount() + own;
        setProperty(index, value);
        return index;
    }
    return base_ ? baseDynamic_->addDynamicProperty(name, value) : -1;
}

bool ControlPropertySheet::removeDynamicProperty(int index)
{
    // The entry stays in the list after removal; just the form's value goes, and
    // isDynamicProperty() then answers false for it.
    if (controlProperty(index)) return reset(index);
    return base_ && baseDynamic_->removeDynamicProperty(index);
}

bool ControlPropertySheet::isDynamicProperty(int index) const
{
    // A control property the form sets is saved as a dynamic property.
    if (controlProperty(index)) return isChanged(index);
    return base_ && !shadowed(index) && baseDynamic_->isDynamicProperty(index);
}

bool ControlPropertySheet::canAddDynamicProperty(const QString& name) const
{
    // The name is taken by a listed property, even while the form doesn't set it.
    if (indexOfControlProperty(name) >= 0) return false;
    return base_ && baseDynamic_->canAddDynamicProperty(name);
}

}  // namespace designerplugin
