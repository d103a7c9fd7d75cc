#pragma once
// A variant over the automation value types, with conversion by the automation rules.

#include <cstdint>
#include <string_view>
#include <variant>

#include "host/export.h"
#include "host/objects.h"
#include "host/status.h"
#include "host/types.h"

namespace host {

// Numbers as the automation world knows them.
enum class VarType : std::uint16_t {
    Empty = 0,
    I2 = 2,
    I4 = 3,
    R4 = 4,
    R8 = 5,
    Date = 7,
    BStr = 8,
    Dispatch = 9,
    Bool = 11,
};

CTL_RT_EXPORT std::string_view varTypeName(VarType t);  // "I2", "BSTR", ...

class CTL_RT_EXPORT Variant {
public:
    Variant() = default;
    Variant(Integer v) : value_(v) {}
    Variant(Long v) : value_(v) {}
    Variant(Single v) : value_(v) {}
    Variant(Double v) : value_(v) {}
    Variant(Date v) : value_(v) {}
    Variant(String v) : value_(std::move(v)) {}
    Variant(const char16_t* v) : value_(String(v)) {}
    Variant(Boolean v) : value_(v) {}
    Variant(ObjectRef v) : value_(std::move(v)) {}
    Variant(Color c) : value_(static_cast<Long>(c.value)) {}  // colours travel as I4

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }

    // Direct access; only valid for the matching type().
    Integer i2() const { return std::get<Integer>(value_); }
    Long i4() const { return std::get<Long>(value_); }
    Single r4() const { return std::get<Single>(value_); }
    Double r8() const { return std::get<Double>(value_); }
    Date date() const { return std::get<Date>(value_); }
    const String& bstr() const { return std::get<String>(value_); }
    Boolean boolean() const { return std::get<Boolean>(value_); }
    const ObjectRef& object() const { return std::get<ObjectRef>(value_); }

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, Integer, Long, Single, Double, Date, String, Boolean, ObjectRef>
        value_;
};

// Converts by the automation rules: numbers to numbers with Overflow outside the target's
// range (halves to even towards integers), strings to and from numbers, Booleans and dates;
// TypeMismatch where no rule applies (an object to a number, text that is no number).
CTL_RT_EXPORT Status changeType(const Variant& in, VarType to, Variant& out);

// Throwing forms for code inside a library.
CTL_RT_EXPORT Integer toInteger(const Variant& v);
CTL_RT_EXPORT Long toLong(const Variant& v);
CTL_RT_EXPORT Single toSingle(const Variant& v);
CTL_RT_EXPORT Double toDouble(const Variant& v);
CTL_RT_EXPORT Date toDate(const Variant& v);
CTL_RT_EXPORT String toString(const Variant& v);
CTL_RT_EXPORT Boolean toBoolean(const Variant& v);
// A Long's bits, or a number from -2147483648 to 4294967295; Overflow outside.
CTL_RT_EXPORT Color toColor(const Variant& v);

// Numeric value of a variant when it holds a number, Boolean or date, for comparisons
// across types (I2 255 equals I4 255).
CTL_RT_EXPORT bool numericValue(const Variant& v, double& out);

// Text <-> number and date, the way the conversions above do it.
CTL_RT_EXPORT String numberToText(double value, VarType precision);  // 15 significant digits (R8), 7 (R4)
CTL_RT_EXPORT Status textToNumber(StringView text, double& out);
// A date, a time or both as host::parseDateTime reads them ("2024-03-15 12:00",
// "15/03/2024 12:00:00", "18:00"); a time alone has date part 0. TypeMismatch otherwise.
CTL_RT_EXPORT Status textToDate(StringView text, Date& out);

// The text a Date gives when changeType turns it into a String: the host's date text, so
// that it reads as the user's locale writes dates (short date, a blank, long time). A host
// with a locale sets its rule once; until then, and in a process without such a host, the
// fixed form of host::fixedDateText applies. Dates outside the range fail with Overflow
// before the rule is asked; what the rule fails with is the conversion's status.
using DateTextRule = Status (*)(Date date, String& text);
CTL_RT_EXPORT void setDateTextRule(DateTextRule rule);  // nullptr: the fixed form again

}  // namespace host
