#pragma once
// The automation value types that controls and hosts exchange.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/export.h"

namespace host {

// 16-bit Boolean: true is -1, false is 0. Any non-zero value reads as true.
enum class Boolean : std::int16_t { False = 0, True = -1 };
constexpr Boolean toBoolean(bool b) { return b ? Boolean::True : Boolean::False; }
constexpr bool isTrue(Boolean b) { return b != Boolean::False; }

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;
using Double = double;

// Days since 30 December 1899; the fraction is the time of day (host/dates.h reads it).
struct Date {
    double days = 0;
    friend bool operator==(Date, Date) = default;
};

// Counted wide-character string; may be empty, holds any Unicode text.
using String = std::u16string;
using StringView = std::u16string_view;

CTL_RT_EXPORT String fromUtf8(std::string_view utf8);
CTL_RT_EXPORT std::string toUtf8(StringView text);

// 0x00BBGGRR for a plain colour, 0x80000000 + n for the host's system colour n.
struct Color {
    std::uint32_t value = 0;
    friend bool operator==(Color, Color) = default;
    constexpr bool isSystem() const { return (value & 0xFF000000u) == 0x80000000u; }
    constexpr std::uint32_t systemIndex() const { return value & 0x00FFFFFFu; }
    constexpr std::uint8_t red() const { return value & 0xFF; }
    constexpr std::uint8_t green() const { return (value >> 8) & 0xFF; }
    constexpr std::uint8_t blue() const { return (value >> 16) & 0xFF; }
};

namespace system_color {
constexpr Color WindowBackground{0x80000005};
constexpr Color ButtonFace{0x8000000F};
}  // namespace system_color

// A colour a host accepts: a plain 0x00BBGGRR or a system colour 0..30.
constexpr bool isValidColor(Color c)
{
    return (c.value & 0xFF000000u) == 0 || (c.isSystem() && c.systemIndex() <= 30);
}

using DispId = std::int32_t;

}  // namespace host
