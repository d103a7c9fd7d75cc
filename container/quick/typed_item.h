#pragma once
// TypedItem: the base of the typed QML items (Clock, Compass and any that `ctlhost wrap
// --qml` writes). Each creates its class when made and offers the control's properties,
// methods and events as Qt properties with change signals, invokable methods and signals,
// by the names the typed widget classes use (ctlhost::TypedControl), so that
//
//   Clock { fusoOrario: 9; onCambioZona: console.log(zonaFusoOrario) }
//
// reads as the C++ class does. A write the control refuses returns false, sets errorString
// and warns in the category ctlhost.control; a change the control reports is signalled once.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QtQml/qqmlregistration.h>

#include "container/quick/control_item.h"

namespace quickhost {

class TypedItem : public quickhost::ControlItem {
    Q_OBJECT
    QML_ANONYMOUS
    // The class is fixed by the typed item.
    Q_PROPERTY(QString progId READ progId NOTIFY progIdChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
public:
    ~TypedItem() override;
    QString errorString() const { return error_; }

signals:
    void errorStringChanged();

protected:
    // Creates the control of progId in the new item, through the process-wide loader.
    TypedItem(const QString& progId, QQuickItem* parent);

    // As ctlhost::TypedControl's members of the same names, which the generated code calls.
    QVariant readControl(const char* name) const;
    QVariant lastWritten(const char* name) const;
    bool writeControl(const char* name, const QVariant& value);
    bool invokeControl(const char* name, QVariantList& args, QVariant* result);
    virtual void changed(const QString& name);
    virtual void raised(const QString& name);

    static bool asBool(const QVariant& value) { return value.toBool(); }
    static int asInt(const QVariant& value) { return value.toInt(); }
    static double asDouble(const QVariant& value) { return value.toDouble(); }
    static QString asString(const QVariant& value) { return value.toString(); }
    static QDateTime asDateTime(const QVariant& value) { return value.toDateTime(); }
    static QColor asColor(const QVariant& value);
    static QFont asFont(const QVariant& value);
    static QPixmap asPixmap(const QVariant& value);
    static QVariant forControl(const QPixmap& value);

private:
    void onPropertyChanged(const QString& name);
    void setError(const QString& error) const;

    mutable QString error_;
    QHash<QByteArray, QVariant> written_;
    const char* writing_ = nullptr;
};

}  // namespace quickhost
