#pragma once
// The rules the values of a surface and of its constituents obey, the same in every host.
// A host refuses a value that breaks its rule with InvalidPropertyValue and keeps the old one.

#include <cmath>

#include "host/constituents.h"
#include "host/types.h"

namespace display {

// A colour: a plain 0x00BBGGRR or one of the host's system colours.
constexpr bool isColor(host::Color color) { return host::isValidColor(color); }

// A position in twips: any finite number; a label or a line may stand partly outside its
// control (a compass's caption starts left of it).
inline bool isPosition(host::Single twips) { return std::isfinite(twips); }

// A width or a height in twips: finite and not negative.
inline bool isExtent(host::Single twips) { return std::isfinite(twips) && twips >= 0; }

// A label's BackStyle: 0 transparent or 1 opaque.
constexpr bool isBackStyle(host::Integer style)
{
    return style == static_cast<host::Integer>(host::BackStyle::Transparent) ||
           style == static_cast<host::Integer>(host::BackStyle::Opaque);
}

// A timer's interval in milliseconds: not negative (0 never ticks).
constexpr bool isInterval(host::Long milliseconds) { return milliseconds >= 0; }

}  // namespace display
