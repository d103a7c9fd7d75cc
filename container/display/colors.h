#pragma once
// Turning an OLE_COLOR value (plain or system colour) into the RGB a display shows.

#include <string>

#include "host/types.h"

namespace display {

// The plain 0x00BBGGRR colour a colour shows as: itself, or for a system colour the entry
// of a fixed classic palette (window background white, button face light grey ...). An
// unknown system index shows as black.
host::Color resolveColor(host::Color color);

// "#rrggbb" of the resolved colour.
std::string cssColor(host::Color color);

}  // namespace display
