#pragma once
// Names without regard to case, the one rule for member names, ProgIDs, control names,
// property keys, font names and the words True and False: the ASCII letters A-Z and a-z
// match each other, every other character matches only itself. The rule folds nothing
// beyond ASCII, so it answers the same in every locale and on every machine. Either side
// may be narrow (ASCII, as the tables spell names) or wide (a String from a caller); a
// narrow byte past ASCII matches nothing wide.

#include <string>
#include <string_view>

namespace host {

constexpr char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

namespace ascii_detail {

constexpr char32_t unit(char c) { return static_cast<unsigned char>(c); }
constexpr char32_t unit(char16_t c) { return c; }

template <typename A, typename B>
constexpr bool equal(std::basic_string_view<A> a, std::basic_string_view<B> b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char32_t x = unit(a[i]), y = unit(b[i]);
        if (sizeof(A) != sizeof(B) && (x >= 0x80 || y >= 0x80)) return false;
        if (asciiLower(x) != asciiLower(y)) return false;
    }
    return true;
}

}  // namespace ascii_detail

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) { return ascii_detail::equal(a, b); }
constexpr bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) { return ascii_detail::equal(a, b); }
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::u16string_view b) { return ascii_detail::equal(a, b); }
constexpr bool equalsIgnoringAsciiCase(std::u16string_view a, std::string_view b) { return ascii_detail::equal(a, b); }

// A name folded to lower case by the same rule, for hashing: two names are equal ignoring
// ASCII case exactly when their folded forms are equal.
inline std::string foldedAscii(std::string_view name)
{
    std::string out(name);
    for (char& c : out) c = static_cast<char>(asciiLower(static_cast<unsigned char>(c)));
    return out;
}
inline std::u16string foldedAscii(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& c : out) c = static_cast<char16_t>(asciiLower(c));
    return out;
}

}  // namespace host
