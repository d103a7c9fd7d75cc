#include "container/document/rules.h"

#include <algorithm>
#include <cmath>

#include "runtime/guid.h"

namespace doc {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

template <typename Char>
Char lower(Char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename View>
bool equalIgnoringCase(View a, View b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           equalIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool looksLikeLibrary(std::string_view text)
{
    if (text.find('/') != std::string_view::npos || text.find('\\') != std::string_view::npos)
        return true;
    for (std::string_view suffix : {".so", ".dll", ".dylib", ".ocx"})
        if (endsWithIgnoringCase(text, suffix)) return true;
    return text.find(".so.") != std::string_view::npos;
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
    if (classId.empty()) return "the class is empty";
    if (looksLikeLibrary(classId))
        return "\"" + std::string(classId) +
               "\" is a library path; name the class by its ProgID or class id";
    if (classId.front() == '{') {
        if (!rt::Guid::parse(classId)) return "\"" + std::string(classId) + "\" is no class id";
        return {};
    }
    // Vendor.Class, optionally .Version: two or more dotted parts of name characters, the
    // first starting with a letter.
    bool wellFormed = classId.size() <= 39 && isLetter(classId.front());
    std::size_t parts = 0;
    for (std::size_t at = 0; wellFormed && at <= classId.size(); ++parts) {
        std::size_t dot = std::min(classId.find('.', at), classId.size());
        std::string_view part = classId.substr(at, dot - at);
        wellFormed = !part.empty();
        for (char c : part) wellFormed = wellFormed && isNameChar(c);
        at = dot + 1;
    }
    if (!wellFormed || parts < 2)
        return "\"" + std::string(classId) +
               "\" is neither a ProgID (Vendor.Class) nor a class id ({XXXXXXXX-...})";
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
    if (!(font.size > 0) || !std::isfinite(font.size)) return "the font size must be above 0";
    return {};
}

bool sameName(std::string_view a, std::string_view b) { return equalIgnoringCase(a, b); }
bool sameKey(host::StringView a, host::StringView b) { return equalIgnoringCase(a, b); }

}  // namespace doc
