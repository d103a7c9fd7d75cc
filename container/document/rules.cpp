/*
 * Tests names, classes, property keys and fonts, and converts or measures values for them. The
 * fault functions return the first fault found as text, and an empty string when there is none.
 * They share no state, so they can be called in any order.
 */
#include "container/document/rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "host/ascii.h"
#include "runtime/guid.h"

namespace doc {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

// A ProgID by the usual rule: "Vendor.Class" or "Vendor.Class.Version", parts of letters,
// digits and "_" joined by dots, starting with a letter, at most 39 characters.
bool isProgId(std::string_view text)
{
    if (text.empty() || text.size() > 39 || !isLetter(text.front())) return false;
    std::size_t parts = 0;
    // Running up to and including text.size() gives a trailing dot an empty last part, which is
    // refused: "A." fails at its second part, while "A.B" counts two.
    for (std::size_t at = 0; at <= text.size(); ++parts) {
        std::size_t dot = std::min(text.find('.', at), text.size());
        std::string_view part = text.substr(at, dot - at);
        if (part.empty() || !std::ranges::all_of(part, isNameChar)) return false;
        at = dot + 1;
    }
    return parts >= 2;
}

}  // namespace

std::string controlNameFault(std::string_view name)
{
    if (name.empty()) return "the name is empty";
    if (name.size() > 40) return "the name is longer than 40 characters";
    if (!isLetter(name[0])) return "the name must start with a letter";
    for (char c : name)
        if (!isNameChar(c)) return "the name may hold only letters, digits and _";
    return {};
}

std::string classFault(std::string_view classId)
{
    const std::string quoted = "\"" + std::string(classId) + "\"";
    if (classId.empty()) return "the class is empty";
    // No ProgID or class id holds a slash; naming a file is the mistake to point out.
    if (classId.find_first_of("/\\") != std::string_view::npos)
        return quoted + " is a library path; name the class by its ProgID or class id";
    // A leading brace settles that this is meant as a class id, so it is never tried as a ProgID.
    if (classId.front() == '{') return rt::Guid::parse(classId) ? std::string() : quoted + " is no class id";
    if (!isProgId(classId))
        return quoted + " is neither a ProgID (Vendor.Class) nor a class id ({XXXXXXXX-...})";
    return {};
}

std::string keyFault(host::StringView key)
{
    if (key.empty()) return "the key is empty";
    return {};
}

std::string fontFault(const host::Font::Attributes& font)
{
    if (font.name.empty()) return "the font name is empty";
    // Written as a negation so that NaN fails too; infinity is caught by isfinite.
    if (!(font.size > 0) || !std::isfinite(font.size)) return "the font size must be above 0";
    return {};
}

// The bound is FLT_MAX plus half the step between the largest Singles, so numbers that would round
// down to FLT_MAX still fit. NaN and infinity compare false.
bool fitsSingle(double number) { return std::fabs(number) < FLT_MAX + std::ldexp(1.0, 103); }

host::Single asSingle(double number)
{
    // Numbers slightly past FLT_MAX, which fitsSingle accepts, become FLT_MAX instead of leaving
    // the range of the cast.
    return static_cast<host::Single>(std::clamp<double>(number, -FLT_MAX, FLT_MAX));
}

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes (10xxxxxx) add nothing: C3 A9 counts 1, and a four-byte character
        // counts 2 at its first byte.
        if ((c & 0xC0) != 0x80) ++units;  // a character starts here
        if (c >= 0xF0) ++units;           // beyond the BMP: a surrogate pair
    }
    return units;
}

bool sameName(std::string_view a, std::string_view b) { return host::equalsIgnoringAsciiCase(a, b); }
bool sameKey(host::StringView a, host::StringView b) { return host::equalsIgnoringAsciiCase(a, b); }

}  // namespace doc
