#pragma once
/// \file
/// ctlhost::TypedControl, the base of the typed control classes (ctlhost::Clock,
/// ctlhost::Compass and those that ctlhost_wrap_control() generates).

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QLoggingCategory>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "container/qt/widgets/control_widget.h"
#include "host/export.h"

/// The public API of the controls for Qt applications: the typed classes of the bundled
/// controls (ctlhost::Clock, ctlhost::Compass), their base ctlhost::TypedControl, and the
/// generic ctlhost::ControlWidget and ctlhost::FormWidget.
namespace ctlhost {

/// The logging category of the typed classes, `ctlhost.control`: a property write that the
/// control refuses is a warning here, naming the widget, the property and the control's error.
CTL_QT_EXPORT const QLoggingCategory& controlCategory();

/// \brief A control widget that holds one class of control and offers it with typed
/// members.
///
/// The generated classes derive from it: each one creates its class in its constructor
/// (through the process-wide loader, over the user's registry and then the bundled one) and
/// maps the control's properties, methods and events to Qt properties, slots and signals.
/// What the generic widget offers stays: get(), put(), call() and callByRef() reach every
/// member by the control's own name.
///
/// **Errors.** A typed setter or a method without a result returns `false` when the control
/// refuses the call, a method with a result fills `*ok`; errorString() then says why. A
/// getter that fails returns a default value with errorString() set. A refused property
/// write is also a warning in controlCategory(), so that a write through
/// QObject::setProperty() (a form, Qt Designer, QML) does not fail silently.
///
/// **Change signals.** Each property has a change signal. It is emitted when the control
/// reports a change of that property (a change the user makes through the control's own
/// menus included), and after every successful write through the typed class or
/// QObject::setProperty(); a write the control reports itself is signalled once.
class CTL_QT_EXPORT TypedControl : public qthost::ControlWidget {
    Q_OBJECT
    // The class is fixed by the typed class: a form neither shows nor sets it.
    Q_PROPERTY(QString progId READ progId DESIGNABLE false STORED false)
public:
    /// Closes the control.
    ~TypedControl() override;

    /// Why the last typed call that failed failed (the member and the control's status),
    /// empty when the last typed call succeeded.
    QString errorString() const;

protected:
    /// Creates the control of progId inside the new widget, through the process-wide loader
    /// (the user's registry, then the bundled one). A class that cannot be created leaves the
    /// widget empty (isLoaded() is false) with errorString() and a warning saying why; every
    /// typed call then fails.
    TypedControl(const QString& progId, QWidget* parent);

    /// The control's property name, or an invalid QVariant with the error recorded.
    QVariant readControl(const char* name) const;
    /// What was last written to name through this class (for properties the control does
    /// not let anyone read), or an invalid QVariant.
    QVariant lastWritten(const char* name) const;
    /// Puts value into the control's property name. On success the change signal follows
    /// (changed()); on failure the error is recorded and warned about.
    bool writeControl(const char* name, const QVariant& value);
    /// Calls the control's method name; by-reference arguments come back in args.
    bool invokeControl(const char* name, QVariantList& args, QVariant* result);

    /// Emits the change signal of the control's property name (generated).
    virtual void changed(const QString& name);
    /// Emits the signal of the control's event name (generated).
    virtual void raised(const QString& name);

    /// \name Values from the control in the types of the typed members
    /// An invalid value (a failed read) gives the type's default value.
    ///@{
    static bool asBool(const QVariant& value);
    static int asInt(const QVariant& value);
    static double asDouble(const QVariant& value);
    static QString asString(const QVariant& value);
    static QDateTime asDateTime(const QVariant& value);
    /// An OLE_COLOR; a system colour as this widget's palette shows it.
    QColor asColor(const QVariant& value) const;
    static QFont asFont(const QVariant& value);
    static QPixmap asPixmap(const QVariant& value);
    ///@}
    /// A picture as the control takes it: a null pixmap is no picture.
    static QVariant forControl(const QPixmap& value);

private:
    void onPropertyChanged(const QString& name);
    void fail(const QString& what, host::Status status) const;

    mutable QString error_;
    QHash<QByteArray, QVariant> written_;
    const char* writing_ = nullptr;  // the property a write is putting, while it does
};

}  // namespace ctlhost
