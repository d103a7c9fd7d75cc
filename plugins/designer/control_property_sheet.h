#pragma once
// The property sheet Qt Designer shows for a control widget: first the widget's own
// properties (geometry, progId ...) from Designer's usual sheet, then the properties of
// the control it holds, listed from the class's type information, each with the editor of
// its type (editor_values.h), grouped under the class's ProgID.
//
// The control properties a form sets are the widget's dynamic properties, the same that
// uic code and QUiLoader set: setting one sets the dynamic property, which the widget puts
// into its control. A property is changed (saved in the form, with stdset="0" so that uic
// writes setProperty() for it) exactly when the widget holds it. Resetting one removes it
// and makes the control again, so the class's own value comes back. Values are read from
// the control, so the editor shows what the control really holds; a property that cannot
// be read shows what the form set, or its type's empty value.
//
// The list follows the widget's class: a form sets progId after Designer made the sheet,
// and the user may change it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>

#include "container/qt/widgets/control_widget.h"
#include "runtime/description.h"

namespace designerplugin {

class ControlPropertySheet final : public QObject,
                                   public QDesignerPropertySheetExtension,
                                   public QDesignerDynamicPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension QDesignerDynamicPropertySheetExtension)
public:
    // base is Designer's usual sheet of the widget, offering both interfaces; without one
    // the sheet lists the control's properties only. core, when given, gets its property
    // editor refreshed when the widget's class changes while it shows the widget.
    ControlPropertySheet(qthost::ControlWidget* widget, QObject* base, QDesignerFormEditorInterface* core,
                         QObject* parent);

    int count() const override;
    int indexOf(const QString& name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString& group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant& value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

    bool dynamicPropertiesAllowed() const override;
    int addDynamicProperty(const QString& name, const QVariant& value) override;
    bool removeDynamicProperty(int index) override;
    bool isDynamicProperty(int index) const override;
    bool canAddDynamicProperty(const QString& name) const override;

private:
    struct ControlProperty {
        QString name;
        rt::TypeCode type = rt::TypeCode::Void;
        bool readable = false;
    };

    const rt::ClassDescription* currentClass() const;
    // The control's properties that a form can set, for the widget's current class.
    const QList<ControlProperty>& controlProperties() const;
    int baseCount() const;
    // The control property at index, or nullptr for an index of the base sheet.
    const ControlProperty* controlProperty(int index) const;
    int indexOfControlProperty(const QString& name) const;
    // A base entry named like a control property (a dynamic property Designer picked up
    // before the control existed): the control's entry stands for it.
    bool shadowed(int index) const;

    QVariant controlValue(const ControlProperty& property) const;
    void remakeControl();
    void refreshEditorIfClassChanged(const rt::ClassDescription* before);

    QPointer<qthost::ControlWidget> widget_;
    QPointer<QObject> base_;
    QDesignerPropertySheetExtension* baseSheet_ = nullptr;
    QDesignerDynamicPropertySheetExtension* baseDynamic_ = nullptr;
    QPointer<QDesignerFormEditorInterface> core_;
    mutable const rt::ClassDescription* listedClass_ = nullptr;
    mutable QList<ControlProperty> listed_;
};

}  // namespace designerplugin
