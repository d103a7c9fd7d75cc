// Each generated class's meta-object against its control's type information: every
// property, method and event is there under the name the rule gives, with the Qt types the
// table below gives, and the class declares nothing else.

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>
#include <ctlhost/clock.h>
#include <ctlhost/compass.h>
#include <map>
#include <memory>

#include "runtime/description.h"

namespace {

using rt::TypeCode;

// The control's types as the typed members carry them.
const std::map<TypeCode, QByteArray> kQtTypes = {
    {TypeCode::Boolean, "bool"},        {TypeCode::Integer, "int"},     {TypeCode::Long, "int"},
    {TypeCode::Single, "double"},       {TypeCode::Double, "double"},   {TypeCode::Date, "QDateTime"},
    {TypeCode::String, "QString"},      {TypeCode::Color, "QColor"},    {TypeCode::Font, "QFont"},
    {TypeCode::Picture, "QPixmap"},
};

// The naming rule: first letter in lower case, or "control" before the name where the
// base classes already have the name, its setter or its change signal.
bool baseHas(const QByteArray& name)
{
    // Both loops start at index 0 rather than at the class's own offset, so names that
    // TypedControl inherits count as clashes too.
    const QMetaObject& base = ctlhost::TypedControl::staticMetaObject;
    const QByteArray upper = name.left(1).toUpper() + name.mid(1);
    for (int i = 0; i < base.propertyCount(); ++i)
        if (base.property(i).name() == name) return true;
    for (int i = 0; i < base.methodCount(); ++i) {
        const QByteArray method = base.method(i).name();
        // A property called name would also bring a setter and a change signal, so a base method
        // with either of those names is a clash even when name itself is free.
        if (method == name || method == "set" + upper || method == name + "Changed") return true;
    }
    return name == "click" || name == "font";  // ControlWidget::click(), QWidget::setFont()
}

QByteArray qtName(std::string_view control)
{
    // A string_view need not end in a null character, so the length is passed along.
    const QByteArray name = QByteArray(control.data(), qsizetype(control.size()));
    const QByteArray lower = name.left(1).toLower() + name.mid(1);
    // The prefix goes before the control's own spelling, capital kept: "Font" becomes "font",
    // clashes, and ends as "controlFont", while "FMod" only becomes "fMod".
    return baseHas(lower) ? "control" + name : lower;
}

QByteArray upperFirst(const QByteArray& name) { return name.left(1).toUpper() + name.mid(1); }

// Asks the running control for its description through its dispatch interface, so the expectations
// come from the control and not from the generated class.
const rt::ClassDescription& typeInfo(ctlhost::TypedControl& widget)
{
    const rt::ClassDescription* cls = nullptr;
    EXPECT_TRUE(widget.dispatch());
    widget.dispatch()->typeInfo(cls);
    return *cls;
}

// Collects the signatures and property names that the type information calls for, checking each
// one on the way, then compares both sets with what the class declares. It returns void because
// the ASSERT macros leave the function with a plain return.
template <typename Typed>
void expectMetaObjectMatchesTypeInfo()
{
    Typed widget;
    ASSERT_TRUE(widget.isLoaded()) << widget.errorString().toStdString();
    const rt::ClassDescription& cls = typeInfo(widget);
    const QMetaObject& meta = Typed::staticMetaObject;

    QSet<QByteArray> expectedMethods;  // signatures
    QSet<QByteArray> expectedProperties;
    for (const rt::Member& m : cls.members) {
        SCOPED_TRACE(std::string(m.name));
        const QByteArray name = qtName(m.name);
        if (m.kind == rt::MemberKind::Method) {
            QByteArray params;
            for (const rt::ParamInfo& p : m.parameters())
                params += (params.isEmpty() ? "" : ",") + kQtTypes.at(p.type) + (p.byRef ? "&" : "");
            const bool result = m.type != TypeCode::Void;
            // indexOfMethod() compares normalised text, so the signature is built without spaces.
            // A method with a result takes a trailing success flag: one Double parameter gives
            // "sine(double,bool*)", no parameters give "name(bool*)".
            const QByteArray full = name + "(" + params + (result ? QByteArray(params.isEmpty() ? "" : ",") + "bool*" : "") + ")";
            expectedMethods << full;
            // The meta-object lists a method with a default argument a second time without it, so
            // both forms must be expected or the set comparison at the end fails.
            if (result) expectedMethods << name + "(" + params + ")";  // ok left out
            const int index = meta.indexOfMethod(full);
            ASSERT_GE(index, 0) << full.toStdString();
            // A method without a result returns bool instead, to tell whether the call worked.
            EXPECT_EQ(QByteArray(meta.method(index).typeName()), result ? kQtTypes.at(m.type) : QByteArray("bool"));
            continue;
        }
        // A write-only property has no getter to take the type from, so the type of its put
        // parameter is used.
        const TypeCode type = m.get ? m.type : m.parameters()[0].type;
        expectedProperties << name;
        const int index = meta.indexOfProperty(name);
        // An index below the offset belongs to a base class, so this rejects both a missing
        // property (-1) and one that is merely inherited.
        ASSERT_GE(index, meta.propertyOffset()) << name.toStdString();
        const QMetaProperty property = meta.property(index);
        EXPECT_EQ(QByteArray(property.typeName()), kQtTypes.at(type));
        EXPECT_TRUE(property.isReadable());  // a write-only one reads the last value written
        EXPECT_EQ(property.isWritable(), m.put != nullptr);
        ASSERT_TRUE(property.hasNotifySignal());
        // The change signal carries the new value, so its one parameter has the property's type.
        EXPECT_EQ(property.notifySignal().methodSignature(), name + "Changed(" + kQtTypes.at(type) + ")");
        expectedMethods << name + "Changed(" + kQtTypes.at(type) + ")";
        if (m.put) expectedMethods << "set" + upperFirst(name) + "(" + kQtTypes.at(type) + ")";
    }
    for (const rt::EventInfo& e : cls.events) {
        // Events are expected as signals without parameters, under the same naming rule as
        // members.
        const QByteArray signature = qtName(e.name) + "()";
        expectedMethods << signature;
        const int index = meta.indexOfSignal(signature);
        ASSERT_GE(index, 0) << signature.toStdString();
    }

    QSet<QByteArray> declaredMethods;
    // Signals, slots and invokable methods all count as methods here; starting at the offset
    // leaves out the inherited ones.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) declaredMethods << meta.method(i).methodSignature();
    QSet<QByteArray> declaredProperties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) declaredProperties << meta.property(i).name();
    // Comparing whole sets also catches a declaration that no member or event accounts for, which
    // the lookups above cannot see.
    EXPECT_EQ(declaredMethods, expectedMethods);
    EXPECT_EQ(declaredProperties, expectedProperties);
}

TEST(TypedMetaObject, ClockMatchesItsTypeInformation) { expectMetaObjectMatchesTypeInfo<ctlhost::Clock>(); }
TEST(TypedMetaObject, CompassMatchesItsTypeInformation) { expectMetaObjectMatchesTypeInfo<ctlhost::Compass>(); }

// Slots are what a signal connects to: property setters and the methods without
// by-reference parameters; methods with them are Q_INVOKABLE.
TEST(TypedMetaObject, SettersAndPlainMethodsAreSlots)
{
    const QMetaObject& meta = ctlhost::Clock::staticMetaObject;
    // The signature must be in normalised form, without spaces, or the lookup does not find the
    // method.
    const auto kind = [&](const char* signature) { return meta.method(meta.indexOfMethod(signature)).methodType(); };
    EXPECT_EQ(kind("setHours(double)"), QMetaMethod::Slot);
    EXPECT_EQ(kind("reset()"), QMetaMethod::Slot);
    EXPECT_EQ(kind("sine(double)"), QMetaMethod::Slot);
    // Both parameters are by reference, so this one is invokable but no slot.
    EXPECT_EQ(kind("fMod(double&,double&)"), QMetaMethod::Method);
    EXPECT_EQ(kind("cambioZona()"), QMetaMethod::Signal);
    EXPECT_EQ(ctlhost::Compass::staticMetaObject.method(ctlhost::Compass::staticMetaObject.indexOfMethod("setImpostaAnglo(int)")).methodType(),
              QMetaMethod::Slot);
}

}  // namespace
