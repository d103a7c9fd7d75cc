/*
 * Converts a Variant from one automation type to another and reports the outcome as a Status.
 * changeType is the centre: it picks a path by the source type, reads text through textToNumber or
 * textToDate and other values through numericValue, and passes the resulting double to numberTo
 * for a numeric, Boolean or date target. Text targets go through numberToText or, for dates, the
 * process-wide rule held in dateTextRule. The toInteger to toColor group wraps changeType and
 * throws where it would return a failing status.
 */
#include "host/variant.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "host/ascii.h"
#include "host/convert.h"
#include "host/dates.h"

namespace host {
namespace {

// Atomic because conversions on other threads may load it while a host stores a new rule. It is
// never null, so changeType calls it without a test.
std::atomic<DateTextRule> dateTextRule{&fixedDateText};

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

StringView trim(StringView text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Conversion helpers that throw Failure are turned back into a status here. Each value is computed
// before out is assigned, so a failure leaves out as it was. BStr, Dispatch and Empty targets end
// in TypeMismatch.
Status numberTo(double value, VarType to, Variant& out)
{
    try {
        switch (to) {
        case VarType::I2: out = toInteger(value); return Status::Ok;
        case VarType::I4: out = toLong(value); return Status::Ok;
        case VarType::R4: out = host::toSingle(value); return Status::Ok;
        case VarType::R8: out = value; return Status::Ok;
        case VarType::Bool: out = host::toBoolean(value != 0); return Status::Ok;
        case VarType::Date:
            if (!isInDateRange(Date{value})) return Status::Overflow;
            out = Date{value};
            return Status::Ok;
        default: return Status::TypeMismatch;
        }
    } catch (const Failure& failure) {
        return failure.status();
    }
}

}  // namespace

std::string_view varTypeName(VarType t)
{
    switch (t) {
    case VarType::Empty: return "EMPTY";
    case VarType::I2: return "I2";
    case VarType::I4: return "I4";
    case VarType::R4: return "R4";
    case VarType::R8: return "R8";
    case VarType::Date: return "DATE";
    case VarType::BStr: return "BSTR";
    case VarType::Dispatch: return "DISPATCH";
    case VarType::Bool: return "BOOL";
    }
    return "UNKNOWN";
}

VarType Variant::type() const
{
    // Indexed by the position of the alternative held in value_, not by VarType number, so the
    // order must match the std::variant's list: Bool stands before Dispatch in both.
    constexpr VarType kByIndex[] = {VarType::Empty, VarType::I2,   VarType::I4,
                                    VarType::R4,    VarType::R8,   VarType::Date,
                                    VarType::BStr,  VarType::Bool, VarType::Dispatch};
    return kByIndex[value_.index()];
}

// Leaves out untouched when it returns false. A Boolean counts as its stored value, so True gives
// -1 and equals an I2 of -1.
bool numericValue(const Variant& v, double& out)
{
    switch (v.type()) {
    case VarType::I2: out = v.i2(); return true;
    case VarType::I4: out = v.i4(); return true;
    case VarType::R4: out = v.r4(); return true;
    case VarType::R8: out = v.r8(); return true;
    case VarType::Date: out = v.date().days; return true;
    case VarType::Bool: out = static_cast<double>(v.boolean()); return true;
    default: return false;
    }
}

String numberToText(double value, VarType precision)
{
    if (value == 0) return u"0";
    // Whole numbers below ten million read the same at either precision; they are most of
    // what gets printed (a dial's twelve hour numbers, every second), so skip snprintf.
    if (std::fabs(value) < 1e7 && value == std::trunc(value)) {
        // The longest text here is "-9999999", 8 characters; to_chars writes no terminator, so the
        // end pointer gives the length.
        char digitsText[16];
        auto end = std::to_chars(digitsText, digitsText + sizeof digitsText,
                                 static_cast<long long>(value)).ptr;
        return String(digitsText, end);
    }
    // An R4 widened to double carries noise past its seventh digit: 0.1 would read
    // 0.100000001490116 at 15 digits. From ten million on the precisions part: 10000000 is "1E+07"
    // with 7 digits and "10000000" with 15.
    int digits = precision == VarType::R4 ? 7 : 15;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    std::string text = buffer;
    // %G writes 1E+20 or 1.5E-07; the automation world writes 1E+20 and 1.5E-07 too, but
    // drops trailing zeros of the mantissa, which %G already does.
    return fromUtf8(text);
}

// The whole trimmed text must be a number: "12abc" is a TypeMismatch, though out may already hold
// 12 by then. Callers should use out only on Ok.
Status textToNumber(StringView text, double& out)
{
    std::string ascii = toUtf8(trim(text));
    if (ascii.empty()) return Status::TypeMismatch;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // from_chars takes a leading '-' but no '+'; one sign at most.
    if (*first == '+' && ++first != last && *first == '-') return Status::TypeMismatch;
    // from_chars ignores the locale, so the decimal separator is a point; "1,5" stops at the comma
    // and fails the end test below.
    auto [end, error] = std::from_chars(first, last, out);
    if (error == std::errc::result_out_of_range) return Status::Overflow;
    // from_chars also accepts "inf" and "nan"; the isfinite test turns them away.
    if (error != std::errc() || end != last || !std::isfinite(out)) return Status::TypeMismatch;
    return Status::Ok;
}

Status textToDate(StringView text, Date& out)
{
    std::optional<DateTimeText> read = parseDateTime(toUtf8(trim(text)));
    if (!read) return Status::TypeMismatch;
    out = makeDate(read->date ? dayNumber(*read->date) : 0, read->timeOfDay);
    return Status::Ok;
}

void setDateTextRule(DateTextRule rule) { dateTextRule.store(rule ? rule : &fixedDateText); }

// Each path assigns out as its last step, so a failed conversion leaves it unchanged and in and
// out may be the same object.
Status changeType(const Variant& in, VarType to, Variant& out)
{
    // No range check happens here: a Date outside the range is copied as it is, which is why the
    // text path below checks again.
    if (in.type() == to) {
        out = in;
        return Status::Ok;
    }
    double number = 0;
    switch (in.type()) {
    case VarType::Empty:
        if (to == VarType::BStr) {
            out = String();
            return Status::Ok;
        }
        if (to == VarType::Dispatch) {
            out = ObjectRef();
            return Status::Ok;
        }
        // Empty counts as 0 for the remaining targets: I4 0, False, or day 0.
        return numberTo(0, to, out);
    case VarType::BStr: {
        const String& text = in.bstr();
        // The words are tried before the number, in any ASCII case: " true " gives True, "2" gives
        // True and "0" gives False.
        if (to == VarType::Bool) {
            if (equalsIgnoringAsciiCase(trim(text), u"True")) out = Boolean::True;
            else if (equalsIgnoringAsciiCase(trim(text), u"False")) out = Boolean::False;
            else if (Status s = textToNumber(text, number); failed(s)) return s;
            else out = toBoolean(number != 0);
            return Status::Ok;
        }
        if (to == VarType::Date) {
            Date date;
            if (succeeded(textToDate(text, date))) {
                out = date;
                return Status::Ok;
            }
            // Text that is no date may still be a day count. Any failure to read it, even an
            // overflowing number, is reported as TypeMismatch.
            if (failed(textToNumber(text, number))) return Status::TypeMismatch;
            return numberTo(number, to, out);
        }
        // Tested before the number is read, or "1E999" would report Overflow for a target that
        // text can never reach.
        if (to == VarType::Dispatch) return Status::TypeMismatch;
        if (Status s = textToNumber(text, number); failed(s)) return s;
        return numberTo(number, to, out);
    }
    case VarType::Dispatch:
        return Status::TypeMismatch;
    default:
        break;
    }
    // A number, Boolean or date.
    numericValue(in, number);
    if (to == VarType::BStr) {
        if (in.type() == VarType::Bool) out = String(isTrue(in.boolean()) ? u"True" : u"False");
        else if (in.type() == VarType::Date) {
            if (!isInDateRange(in.date())) return Status::Overflow;
            // The rule writes to a local, so a rule that fails halfway does not disturb out.
            String text;
            if (Status s = dateTextRule.load()(in.date(), text); failed(s)) return s;
            out = std::move(text);
        }
        else out = numberToText(number, in.type() == VarType::R4 ? VarType::R4 : VarType::R8);
        return Status::Ok;
    }
    return numberTo(number, to, out);
}

namespace {
// After check passes, out holds type to, so the getter must be the one for that type. The result
// is returned by value because out ends with this call; toString therefore hands back its own
// copy.
template <typename Get>
auto convertOrThrow(const Variant& v, VarType to, Get get)
{
    Variant out;
    check(changeType(v, to, out));
    return get(out);
}
}  // namespace

Integer toInteger(const Variant& v) { return convertOrThrow(v, VarType::I2, [](const Variant& o) { return o.i2(); }); }
Long toLong(const Variant& v) { return convertOrThrow(v, VarType::I4, [](const Variant& o) { return o.i4(); }); }
Single toSingle(const Variant& v) { return convertOrThrow(v, VarType::R4, [](const Variant& o) { return o.r4(); }); }
Double toDouble(const Variant& v) { return convertOrThrow(v, VarType::R8, [](const Variant& o) { return o.r8(); }); }
Date toDate(const Variant& v) { return convertOrThrow(v, VarType::Date, [](const Variant& o) { return o.date(); }); }
String toString(const Variant& v) { return convertOrThrow(v, VarType::BStr, [](const Variant& o) { return o.bstr(); }); }
Boolean toBoolean(const Variant& v) { return convertOrThrow(v, VarType::Bool, [](const Variant& o) { return o.boolean(); }); }

Color toColor(const Variant& v)
{
    // A colour is an unsigned 32-bit value that travels as a Long: a Long gives its bits,
    // any other number its value, which may go past the Long range up to 0xFFFFFFFF.
    if (v.type() == VarType::I4) return Color{static_cast<std::uint32_t>(v.i4())};
    double value = toDouble(v);
    // The bounds are where rounding leaves each range: 2147483647.5 would round to 2147483648, too
    // big for a Long, and 4294967295.5 to 4294967296, too big for 32 bits. So 2147483653 becomes
    // 0x80000005 here.
    if (value >= 2147483647.5 && value < 4294967295.5)
        return Color{static_cast<std::uint32_t>(std::nearbyint(value))};
    // Negative values keep their two's complement bits: -2147483643 also becomes 0x80000005.
    // Values outside both ranges fail in toLong.
    return Color{static_cast<std::uint32_t>(toLong(value))};
}

}  // namespace host
