#pragma once
// The compass's toolbox picture.

#include "runtime/description.h"

namespace sorvent {

// 16 x 15 pixels in the standard 16-colour palette: the same picture as the clock
// control's, a small clock face.
extern const rt::ToolboxBitmap kToolboxBitmap;

}  // namespace sorvent
