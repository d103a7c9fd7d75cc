/*
 * Turns a Guid into its braced upper-case text and reads such text back, so parsing the result of
 * toString gives an equal value. Parsing settles the length and the dashes first, then converts
 * digit groups at fixed offsets; a bad character gives nullopt, not a partly filled value.
 */
#include "runtime/guid.h"

#include <cstdio>

namespace rt {

std::string Guid::toString() const
{
    // 32 digits, 4 dashes and 2 braces make 38 characters, plus the terminating zero.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1,
                  data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                  data4[6], data4[7]);
    return text;
}

std::optional<Guid> Guid::parse(std::string_view text)
{
    // Dropping the braces lets one set of offsets serve both spellings. A 38-character text
    // without both braces stays at 38 and fails the next check.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    auto hex = [&](std::size_t at, std::size_t digits, std::uint32_t& out) {
        out = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            char c = text[at + i];
            int v = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (v < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(v);
        }
        return true;
    };
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    Guid g;
    std::uint32_t v = 0;
    if (!hex(0, 8, v)) return std::nullopt;
    g.data1 = v;
    if (!hex(9, 4, v)) return std::nullopt;
    g.data2 = static_cast<std::uint16_t>(v);
    if (!hex(14, 4, v)) return std::nullopt;
    g.data3 = static_cast<std::uint16_t>(v);
    // Offset 23 holds the last dash, so the pairs step from 21 to 24.
    constexpr std::size_t at[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (std::size_t i = 0; i < 8; ++i) {
        if (!hex(at[i], 2, v)) return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

}  // namespace rt
