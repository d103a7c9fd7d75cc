#pragma once
// A class's toolbox picture (16 x 15 palette indexes in its type information) as an image:
// what `ctlhost describe --toolbox` writes and what the designer's toolbox shows.

#include <QImage>
#include <string>

#include "runtime/description.h"

namespace qthost {

// The picture as an indexed image in the toolbox palette, or a null image with error naming
// the first pixel whose index lies outside the palette.
QImage toolboxImage(const rt::ToolboxBitmap& bitmap, std::string& error);

}  // namespace qthost
