/*
 * Gives the form's script code its view of controls, the form and timers, and turns values from
 * script to Qt and back. An access to a control first checks that the widget is still there, then
 * looks for a member of the control itself, and only then for one of the properties the form lends
 * to every control. Failures become script errors through throwError, which does not leave the C++
 * function, so each path must return by itself afterwards. The form is asked for again at each
 * use, and its methods give an empty answer when there is none.
 */
#include "container/qt/code/control_object.h"

#include <QColor>
#include <QDateTime>
#include <QJSEngine>
#include <QTimer>
#include <QWindow>

#include "container/qt/code/form_code.h"
#include "container/qt/code/watchdog.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "host/types.h"
#include "runtime/client.h"

namespace qthost {

namespace {

// The form's own properties of every control, before the control's.
enum class Extender { None, Name, Left, Top, Width, Height, Visible };

// Case is ignored here as it is for the control's own members, so "LEFT" and "Left" are one
// property.
Extender extenderOf(const QString& name)
{
    static const struct {
        const char* name;
        Extender what;
    } kExtenders[] = {{"name", Extender::Name},   {"left", Extender::Left},     {"top", Extender::Top},
                      {"width", Extender::Width}, {"height", Extender::Height}, {"visible", Extender::Visible}};
    for (const auto& row : kExtenders)
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return row.what;
    return Extender::None;
}

QJSValue toScript(QJSEngine& engine, const QVariant& value)
{
    // An invalid value becomes undefined, while a value of a type not listed below becomes null. A
    // new property type therefore needs its own case, or the code reads null for it.
    if (!value.isValid()) return QJSValue(QJSValue::UndefinedValue);
    switch (value.metaType().id()) {
    case QMetaType::Bool: return QJSValue(value.toBool());
    case QMetaType::Int: return QJSValue(value.toInt());
    case QMetaType::Double:
    case QMetaType::Float: return QJSValue(value.toDouble());
    case QMetaType::QString: return QJSValue(value.toString());
    case QMetaType::QDateTime:
    case QMetaType::QTime:
    case QMetaType::QDate: return engine.toScriptValue(value);
    case QMetaType::QColor: return QJSValue(value.value<QColor>().name());  // "#rrggbb"
    default: return QJSValue(QJSValue::NullValue);  // fonts and pictures stay with the control
    }
}

// A value of the code as the control takes it; a "#rrggbb" text for a property that holds
// a colour becomes that colour.
QVariant fromScript(const QJSValue& value, const QVariant& current)
{
    // Both undefined and null reach the control as an invalid QVariant, that is, as no value.
    if (value.isUndefined() || value.isNull()) return {};
    // Only a property that now holds a colour has its text read as one. QColor also knows colour
    // names, so "red" works like "#ff0000"; text it cannot read goes on to the control as text.
    if (value.isString() && current.metaType().id() == QMetaType::QColor) {
        QColor color(value.toString());
        if (color.isValid()) return color;
    }
    if (value.isNumber()) {
        double number = value.toNumber();
        if (number == static_cast<double>(static_cast<int>(number))) return static_cast<int>(number);
        return number;
    }
    return value.toVariant();
}

}  // namespace

ControlObject::ControlObject(FormCode& code, ControlWidget& control)
    : code_(code), control_(&control), name_(control.objectName())
{
}

ControlWidget* ControlObject::live()
{
    // A null return means the script error is already raised, so callers just return. The message
    // uses name_, copied when the object was made, because the widget can no longer be asked.
    if (control_) return control_;
    code_.engine().throwError(QJSValue::ReferenceError, tr("%1 is no longer on the form").arg(name_));
    return nullptr;
}

// The control's own name of a member the code names: the name itself (names ignore case),
// or a typed class's name with the "control" it gets where Qt uses the name (controlFont).
QString ControlObject::memberName(const QString& name) const
{
    // An empty result means the control has no such member, or no dispatch interface at all;
    // callers then turn to the form's properties.
    rt::Dispatch* dispatch = control_ ? control_->dispatch() : nullptr;
    if (!dispatch) return {};
    if (rt::findMember(*dispatch, host::StringView(reinterpret_cast<const char16_t*>(name.utf16()), name.size())))
        return name;
    const QString prefix = QStringLiteral("control");
    // "controlFont" loses its first 7 letters and is looked up as "Font". The full name was tried
    // before, so a real member called controlFont wins. A bare "control" is left out by the size
    // test, as nothing would remain to look up.
    if (name.size() > prefix.size() && name.startsWith(prefix)) {
        QString rest = name.mid(prefix.size());
        if (rt::findMember(*dispatch, host::StringView(reinterpret_cast<const char16_t*>(rest.utf16()), rest.size())))
            return rest;
    }
    return {};
}

int ControlObject::kind(const QString& name)
{
    if (!live()) return None;
    QString member = memberName(name);
    if (!member.isEmpty()) {
        // The result needs no null test, since memberName has just found this member through the
        // same dispatch interface.
        const rt::Member* found = rt::findMember(
            *control_->dispatch(), host::StringView(reinterpret_cast<const char16_t*>(member.utf16()), member.size()));
        return found->kind == rt::MemberKind::Method ? Method : Property;
    }
    return extenderOf(name) != Extender::None ? Property : None;
}

void ControlObject::fail(const QString& what, int status)
{
    std::string_view statusName = host::statusName(static_cast<host::Status>(status));
    code_.engine().throwError(tr("%1.%2 failed: %3")
                                  .arg(name_, what, QString::fromLatin1(statusName.data(), qsizetype(statusName.size()))));
}

QJSValue ControlObject::get(const QString& name)
{
    ControlWidget* control = live();
    if (!control) return {};
    QString member = memberName(name);
    // The control's own member comes first: a class with a Width of its own hides the form's
    // Width, both here and in put.
    if (member.isEmpty()) {
        double twips = control->twipsPerPixel();
        switch (extenderOf(name)) {
        case Extender::Name: return QJSValue(control->objectName());
        // Widgets are placed in pixels and the code counts in twips: at 15 twips per pixel, x =
        // 100 reads as 1500.
        case Extender::Left: return QJSValue(control->x() * twips);
        case Extender::Top: return QJSValue(control->y() * twips);
        case Extender::Width: return QJSValue(control->width() * twips);
        case Extender::Height: return QJSValue(control->height() * twips);
        // isHidden tells whether this control itself was hidden. isVisible would also be false
        // whenever the form around it is not showing.
        case Extender::Visible: return QJSValue(!control->isHidden());
        case Extender::None: return QJSValue(QJSValue::UndefinedValue);
        }
    }
    host::Status status = host::Status::Ok;
    QVariant value;
    {
        // The pause covers the control's own code and ends with this block, before an error is
        // raised or the value is converted.
        Watchdog::Paused paused(code_.watchdog());
        value = control->get(member, &status);
    }
    if (host::failed(status)) {
        fail(member, static_cast<int>(status));
        return {};
    }
    return toScript(code_.engine(), value);
}

void ControlObject::put(const QString& name, const QJSValue& value)
{
    ControlWidget* control = live();
    if (!control) return;
    QString member = memberName(name);
    if (member.isEmpty()) {
        double twips = control->twipsPerPixel();
        // Only Left and Top use this. The fraction is cut off: at 15 twips per pixel, 1510 gives
        // pixel 100, and Left then reads back as 1500.
        int pixels = static_cast<int>(qBound(-1e6, value.toNumber() / twips, 1e6));
        switch (extenderOf(name)) {
        case Extender::Left: control->move(pixels, control->y()); return;
        case Extender::Top: control->move(control->x(), pixels); return;
        // A side is set on its own by passing the other one back unchanged. Both stay in twips
        // here, and a negative size becomes 0.
        case Extender::Width: control->resizeInTwips(QSizeF(qBound(0.0, value.toNumber(), 1e6), control->sizeInTwips().height())); return;
        case Extender::Height: control->resizeInTwips(QSizeF(control->sizeInTwips().width(), qBound(0.0, value.toNumber(), 1e6))); return;
        case Extender::Visible: control->setVisible(value.toBool()); return;
        case Extender::Name:
            code_.engine().throwError(QJSValue::TypeError, tr("%1.Name cannot be changed while the form runs").arg(name_));
            return;
        // Writing an unknown name is an error, whereas get answers undefined for one.
        case Extender::None:
            code_.engine().throwError(QJSValue::TypeError, tr("%1 has no property %2").arg(name_, name));
            return;
        }
    }
    host::Status status = host::Status::Ok;
    {
        Watchdog::Paused paused(code_.watchdog());
        // The current value says what a "#rrggbb" text means; a write-only property reads as nothing.
        host::Status ignored = host::Status::Ok;
        // Every put therefore also runs the control's getter for the property, so a getter with
        // side effects has them on writes too.
        QVariant current = control->get(member, &ignored);
        // For a property that reads as a number, "#ff0000" is first sent as text. If the control
        // refuses that with TypeMismatch, the second put below sends it as a colour, and that
        // attempt's status is the one reported.
        status = control->put(member, fromScript(value, current));
        // A colour written as "#rrggbb" to a property that reads as a number.
        if (status == host::Status::TypeMismatch && value.isString() && QColor(value.toString()).isValid())
            status = control->put(member, QColor(value.toString()));
    }
    if (host::failed(status)) fail(member, static_cast<int>(status));
}

QJSValue ControlObject::call(const QString& name, const QJSValue& arguments)
{
    ControlWidget* control = live();
    if (!control) return {};
    QString member = memberName(name);
    QVariantList args;
    // A value without a length gives 0, and so a call without arguments. Arguments after the 64th
    // are dropped without an error.
    const int count = arguments.property(QStringLiteral("length")).toInt();
    // There is no current value to compare with, so a "#rrggbb" argument stays text, unlike in
    // put.
    for (int i = 0; i < count && i < 64; ++i) args << fromScript(arguments.property(i), {});
    host::Status status = host::Status::Ok;
    QVariant result;
    {
        Watchdog::Paused paused(code_.watchdog());
        result = control->call(member, args, &status);
    }
    if (host::failed(status)) {
        fail(member, static_cast<int>(status));
        return {};
    }
    return toScript(code_.engine(), result);
}

FormObject::FormObject(FormCode& code) : code_(code) {}

QString FormObject::name() const { return code_.form() ? code_.form()->formName() : QString(); }
QString FormObject::caption() const { return code_.form() ? code_.form()->caption() : QString(); }

void FormObject::setCaption(const QString& caption)
{
    if (!code_.form()) return;
    // Keeps the first 4096 characters at most. The window title is then read back from the form,
    // so that it shows the caption the form really holds.
    code_.form()->setCaption(caption.left(4096));
    if (code_.form()->isWindow()) code_.form()->setWindowTitle(code_.form()->caption());
}

double FormObject::width() const { return code_.form() ? code_.form()->sizeInTwips().width() : 0; }
double FormObject::height() const { return code_.form() ? code_.form()->sizeInTwips().height() : 0; }

void FormObject::resize(double width, double height)
{
    if (!code_.form()) return;
    // Within what a form shows: 1 to 10000 pixels a side.
    double twips = code_.form()->twipsPerPixel();
    // At 15 twips per pixel the limits are 15 and 150000 twips, so a width of 0 becomes 15 and one
    // of 200000 becomes 150000.
    code_.form()->resizeInTwips(QSizeF(qBound(twips, width, 1e4 * twips), qBound(twips, height, 1e4 * twips)));
}

QStringList FormObject::controlNames() const
{
    QStringList names;
    if (code_.form())
        for (ControlWidget* control : code_.form()->controls()) names << control->objectName();
    return names;
}

bool FormObject::addControl(const QString& classId, const QString& name, double left, double top)
{
    FormWidget* form = code_.form();
    // Without a form the answer is just false; a name in use or a failed creation also raises a
    // script error.
    if (!form) return false;
    if (form->control(name)) {
        code_.engine().throwError(tr("the form already has a control named %1").arg(name));
        return false;
    }
    QString error;
    ControlWidget* control = nullptr;
    {
        Watchdog::Paused paused(code_.watchdog());
        // The position is in twips and held within a million either way before it reaches the
        // form.
        control = form->addControl(code_.loader(), classId, name, QPointF(qBound(-1e6, left, 1e6), qBound(-1e6, top, 1e6)),
                                   &error);
    }
    if (!control) {
        code_.engine().throwError(tr("adding %1 (%2) failed: %3").arg(name, classId, error));
        return false;
    }
    // Qt leaves a child hidden when it is added to a parent that is already showing, so it has to
    // be shown explicitly.
    control->show();
    // Comes only after the control was really created, so a failed add leaves nothing bound.
    code_.bind(*control);
    return true;
}

bool FormObject::removeControl(const QString& name)
{
    FormWidget* form = code_.form();
    ControlWidget* control = form ? form->control(name) : nullptr;
    // An unknown name gives false and raises no script error, unlike a clash in addControl.
    if (!control) return false;
    // Has to come before the delete: the name is read from the widget, and the code's binding must
    // not be left pointing at a control that is gone.
    code_.unbind(control->objectName());
    // Safe even from inside the control's own event (control_widget.h).
    delete control;
    return true;
}

void FormObject::close()
{
    QPointer<FormWidget> form = code_.form();
    // Closing waits for the event loop, so the script that asked for it can finish first. With
    // code_ as the context the call is dropped if that object goes, and the QPointer covers a form
    // that is deleted in the meantime.
    QTimer::singleShot(0, &code_, [form] {
        if (form) form->window()->close();
    });
}

TimerObject::TimerObject(FormCode& code) : code_(code) {}

int TimerObject::start(const QJSValue& function, int milliseconds, bool repeat, const QJSValue& arguments)
{
    if (!function.isCallable()) {
        code_.engine().throwError(QJSValue::TypeError, tr("a timer needs a function"));
        // A refused start returns 0 along with the script error.
        return 0;
    }
    QJSValueList args;
    const int count = arguments.property(QStringLiteral("length")).toInt();
    // The arguments stay script values, with no conversion, because they go back to a script
    // function. As in ControlObject::call, at most 64 are taken.
    for (int i = 0; i < count && i < 64; ++i) args << arguments.property(i);
    return code_.startTimer(function, milliseconds, repeat, args);
}

void TimerObject::stop(int id) { code_.stopTimer(id); }

}  // namespace qthost
