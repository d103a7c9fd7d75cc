/*
 * Holds an identifier as a plain comparable value and builds constants of it while compiling.
 * guid() checks the length, braces and dashes, then has the detail helpers read each hexadecimal
 * group into its field. These helpers and guid() are consteval, so a throw reached in them stops
 * the build and a malformed constant cannot survive to run time.
 */
#pragma once
// 128-bit class and interface identifiers, written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/export.h"

namespace rt {

struct CTL_RT_EXPORT Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    // Compares data1, data2, data3 and then the bytes of data4, which is also the order of the
    // upper-case texts.
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

    // Upper-case, with braces.
    std::string toString() const;
    // With or without braces, any case; nullopt when the text is no identifier.
    static std::optional<Guid> parse(std::string_view text);
};

namespace detail {
consteval std::uint8_t hexDigit(char c)
{
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    throw "not a hexadecimal digit";
}
// Does no range check of its own; guid() has fixed the length at 38 before calling. The digits 1F
// give 1 * 16 + 15 = 31.
consteval std::uint32_t hexValue(std::string_view text, std::size_t at, std::size_t digits)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) value = value * 16 + hexDigit(text[at + i]);
    return value;
}
}  // namespace detail

// A compile-time identifier from its braced text: guid("{65955E82-00AB-11D4-9842-00A0C96F7F74}").
consteval Guid guid(std::string_view text)
{
    // The opening brace puts each dash one position later than in Guid::parse.
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        throw "identifier must be written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    Guid g;
    g.data1 = detail::hexValue(text, 1, 8);
    g.data2 = static_cast<std::uint16_t>(detail::hexValue(text, 10, 4));
    g.data3 = static_cast<std::uint16_t>(detail::hexValue(text, 15, 4));
    g.data4[0] = static_cast<std::uint8_t>(detail::hexValue(text, 20, 2));
    g.data4[1] = static_cast<std::uint8_t>(detail::hexValue(text, 22, 2));
    // Reads the six pairs at 25, 27 and so on to 35, ending just before the closing brace at 37.
    for (std::size_t i = 0; i < 6; ++i)
        g.data4[2 + i] = static_cast<std::uint8_t>(detail::hexValue(text, 25 + 2 * i, 2));
    return g;
}

}  // namespace rt
