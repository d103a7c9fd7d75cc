#pragma once
// Names without regard to case, the one rule for member names, ProgIDs, control names,
// property keys, font names and the words True and False: the ASCII letters A-Z and a-z
// match each other, every other character matches only itself. The rule folds nothing
// beyond ASCII, so it answers the same in every locale and on every machine. Either side
// may be narrow (ASCII, as the tables spell names) or wide (a String from a caller); a
// narrow byte past ASCII matches nothing wide.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

// A hash and an equality that agree with equalsIgnoringAsciiCase, for unordered containers
// of names looked up by a view: std::unordered_map<std::string, T, CaseBlindHash, CaseBlindEqual>.
struct CaseBlindHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return hash(text); }
    std::size_t operator()(std::u16string_view text) const { return hash(text); }

    template <typename View>
    static std::size_t hash(View text)
    {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of every letter in lower case
        for (auto c : text) {
            std::uint64_t unit = asciiLower(static_cast<char32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c)));
            hash = (hash ^ unit) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};
struct CaseBlindEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoringAsciiCase(a, b); }
    bool operator()(std::u16string_view a, std::u16string_view b) const { return equalsIgnoringAsciiCase(a, b); }
};

}  // namespace host
