#include "host/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "host/convert.h"

namespace host {
namespace {

// Dates the automation world can write: years 100 to 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.999988426;

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

StringView trim(StringView text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(StringView text, std::u16string_view word)
{
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t a = text[i], b = word[i];
        if (a >= u'a' && a <= u'z') a = a - u'a' + u'A';
        if (b >= u'a' && b <= u'z') b = b - u'a' + u'A';
        if (a != b) return false;
    }
    return true;
}

// Days from 30 December 1899 to the given civil date (proleptic Gregorian).
long daysFromCivil(long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468 + 25569;  // 1970-01-01 is day 25569
}

void civilFromDays(long days, long& y, unsigned& m, unsigned& d)
{
    long z = days - 25569 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long>(yoe) + era * 400 + (m <= 2);
}

// Reads a run of digits; false when there is none.
bool readNumber(StringView text, std::size_t& at, long& value, std::size_t maxDigits = 9)
{
    std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && at - start < maxDigits)
        value = value * 10 + (text[at++] - u'0');
    return at > start;
}

bool readTime(StringView text, std::size_t& at, double& fraction)
{
    long h = 0, m = 0, s = 0;
    if (!readNumber(text, at, h) || at >= text.size() || text[at] != u':') return false;
    ++at;
    if (!readNumber(text, at, m)) return false;
    if (at < text.size() && text[at] == u':') {
        ++at;
        if (!readNumber(text, at, s)) return false;
    }
    if (h > 23 || m > 59 || s > 59) return false;
    fraction = (h * 3600.0 + m * 60.0 + s) / 86400.0;
    return true;
}

bool readDate(StringView text, std::size_t& at, double& days)
{
    long y = 0, m = 0, d = 0;
    if (!readNumber(text, at, y, 4) || at >= text.size() || text[at] != u'-') return false;
    ++at;
    if (!readNumber(text, at, m, 2) || at >= text.size() || text[at] != u'-') return false;
    ++at;
    if (!readNumber(text, at, d, 2)) return false;
    if (y < 100 || m < 1 || m > 12 || d < 1) return false;
    long y2 = 0;
    unsigned m2 = 0, d2 = 0;
    days = static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)));
    civilFromDays(static_cast<long>(days), y2, m2, d2);
    return d2 == static_cast<unsigned>(d);  // rejects 2023-02-30
}

// A Date's whole days and time of day; the fraction counts away from day 0 for negative
// dates, as the automation world counts it.
void splitDate(Date date, long& days, long& secondsOfDay)
{
    double whole = std::trunc(date.days);
    double fraction = std::fabs(date.days - whole);
    long seconds = std::lround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += date.days < 0 ? -1 : 1;
    }
    days = static_cast<long>(whole);
    secondsOfDay = seconds;
}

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
            if (!(value >= kMinDate && value <= kMaxDate)) return Status::Overflow;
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
    constexpr VarType kByIndex[] = {VarType::Empty, VarType::I2,   VarType::I4,
                                    VarType::R4,    VarType::R8,   VarType::Date,
                                    VarType::BStr,  VarType::Bool, VarType::Dispatch};
    return kByIndex[value_.index()];
}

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
        char digitsText[16];
        auto end = std::to_chars(digitsText, digitsText + sizeof digitsText,
                                 static_cast<long long>(value)).ptr;
        return String(digitsText, end);
    }
    int digits = precision == VarType::R4 ? 7 : 15;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    std::string text = buffer;
    // %G writes 1E+20 or 1.5E-07; the automation world writes 1E+20 and 1.5E-07 too, but
    // drops trailing zeros of the mantissa, which %G already does.
    return fromUtf8(text);
}

Status textToNumber(StringView text, double& out)
{
    std::string ascii = toUtf8(trim(text));
    if (ascii.empty()) return Status::TypeMismatch;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // from_chars takes a leading '-' but no '+'; one sign at most.
    if (*first == '+' && ++first != last && *first == '-') return Status::TypeMismatch;
    auto [end, error] = std::from_chars(first, last, out);
    if (error == std::errc::result_out_of_range) return Status::Overflow;
    if (error != std::errc() || end != last || !std::isfinite(out)) return Status::TypeMismatch;
    return Status::Ok;
}

Status textToDate(StringView text, Date& out)
{
    text = trim(text);
    std::size_t at = 0;
    double days = 0, fraction = 0;
    bool hasDate = text.find(u'-', 1) != StringView::npos;
    if (hasDate) {
        if (!readDate(text, at, days)) return Status::TypeMismatch;
        if (at < text.size()) {
            if (!isSpace(text[at]) && text[at] != u'T') return Status::TypeMismatch;
            while (at < text.size() && (isSpace(text[at]) || text[at] == u'T')) ++at;
            if (!readTime(text, at, fraction)) return Status::TypeMismatch;
        }
    } else if (!readTime(text, at, fraction)) {
        return Status::TypeMismatch;
    }
    if (at != text.size()) return Status::TypeMismatch;
    out = Date{days < 0 ? days - fraction : days + fraction};
    return Status::Ok;
}

String dateToIsoText(Date date)
{
    if (!(date.days >= kMinDate && date.days <= kMaxDate)) return String();
    long days = 0, seconds = 0;
    splitDate(date, days, seconds);
    char buffer[48];
    std::string text;
    if (days != 0) {
        long y = 0;
        unsigned m = 0, d = 0;
        civilFromDays(days, y, m, d);
        std::snprintf(buffer, sizeof buffer, "%04ld-%02u-%02u", y, m, d);
        text = buffer;
    }
    if (seconds != 0 || days == 0) {
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", seconds / 3600,
                      (seconds / 60) % 60, seconds % 60);
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return fromUtf8(text);
}

Status changeType(const Variant& in, VarType to, Variant& out)
{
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
        return numberTo(0, to, out);
    case VarType::BStr: {
        const String& text = in.bstr();
        if (to == VarType::Bool) {
            if (equalsIgnoringCase(trim(text), u"True")) out = Boolean::True;
            else if (equalsIgnoringCase(trim(text), u"False")) out = Boolean::False;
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
            if (failed(textToNumber(text, number))) return Status::TypeMismatch;
            return numberTo(number, to, out);
        }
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
            if (!(number >= kMinDate && number <= kMaxDate)) return Status::Overflow;
            out = dateToIsoText(in.date());
        }
        else out = numberToText(number, in.type() == VarType::R4 ? VarType::R4 : VarType::R8);
        return Status::Ok;
    }
    return numberTo(number, to, out);
}

namespace {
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
    if (value >= 2147483647.5 && value < 4294967295.5)
        return Color{static_cast<std::uint32_t>(std::nearbyint(value))};
    return Color{static_cast<std::uint32_t>(toLong(value))};
}

}  // namespace host
