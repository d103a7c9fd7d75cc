#pragma once
// The host's system colours by name, as a user picks them in the property sheet. The
// colours themselves come from the palette (container/qt/services/system_colors.h).

#include <QString>
#include <cstdint>

namespace qthost {

// System colours are 0x80000000 + index for index 0 to kSystemColorCount - 1.
inline constexpr std::uint32_t kSystemColorCount = 31;

// "Button face" for 15; empty for an index that has no name (25 is unassigned) or is out
// of range.
QString systemColorName(std::uint32_t index);

}  // namespace qthost
