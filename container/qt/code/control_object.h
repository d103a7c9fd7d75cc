#pragma once
// The objects behind the code's globals: ControlObject for one control (the code's global
// of the control is a proxy over it, made in form_code.cpp), FormObject for Form, and
// TimerObject behind setTimeout and the rest. Each reaches its control or form through a
// guarded pointer, so code that holds an object of a control that is gone gets an error,
// never a dangling pointer. What the code cannot be given becomes a thrown error.

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace qthost {

class ControlWidget;
class FormCode;

class ControlObject : public QObject {
    Q_OBJECT
public:
    ControlObject(FormCode& code, ControlWidget& control);

    enum Kind { None = 0, Property = 1, Method = 2 };
    // What name is: a property or method of the control (by its name or the typed
    // classes', any case), one of the form's own properties of each control (Name, Left,
    // Top, Width, Height in twips, Visible), or neither.
    // Throws when the control is gone.
    Q_INVOKABLE int kind(const QString& name);
    Q_INVOKABLE QJSValue get(const QString& name);
    Q_INVOKABLE void put(const QString& name, const QJSValue& value);
    Q_INVOKABLE QJSValue call(const QString& name, const QJSValue& arguments);
    Q_INVOKABLE QString name() const { return name_; }

private:
    ControlWidget* live();
    QString memberName(const QString& name) const;
    void fail(const QString& what, int status);

    FormCode& code_;
    QPointer<ControlWidget> control_;
    QString name_;
};

class FormObject : public QObject {
    Q_OBJECT
public:
    explicit FormObject(FormCode& code);

    Q_INVOKABLE QString name() const;
    Q_INVOKABLE QString caption() const;
    Q_INVOKABLE void setCaption(const QString& caption);
    // The interior size, in twips.
    Q_INVOKABLE double width() const;
    Q_INVOKABLE double height() const;
    Q_INVOKABLE void resize(double width, double height);
    Q_INVOKABLE QStringList controlNames() const;
    Q_INVOKABLE bool addControl(const QString& classId, const QString& name, double left, double top);
    Q_INVOKABLE bool removeControl(const QString& name);
    // Closes the form's window once the code has returned.
    Q_INVOKABLE void close();

private:
    FormCode& code_;
};

class TimerObject : public QObject {
    Q_OBJECT
public:
    explicit TimerObject(FormCode& code);
    Q_INVOKABLE int start(const QJSValue& function, int milliseconds, bool repeat, const QJSValue& arguments);
    Q_INVOKABLE void stop(int id);

private:
    FormCode& code_;
};

}  // namespace qthost
