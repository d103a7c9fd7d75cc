#pragma once
// The compass's toolbox picture.

#include "runtime/description.h"

namespace sorvent {

// 16 x 15 pixels in the standard 16-colour palette: a yellow dial in a black ring with a
// red north and a blue south needle.
extern const rt::ToolboxBitmap kToolboxBitmap;

}  // namespace sorvent
