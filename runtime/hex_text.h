#pragma once
// A 32-bit value as the registry and the type information write it: "0x" and eight
// upper-case hex digits ("0x00030191").

#include <cstdint>
#include <cstdio>
#include <string>

namespace rt {

inline std::string hex32(std::uint32_t value)
{
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace rt
