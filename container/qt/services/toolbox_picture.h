#pragma once
// A class's toolbox picture as an image: 16 x 15 pixels in the 16-colour toolbox palette.
// ctlhost describe --toolbox writes it as PNG; the Qt Designer plugin shows it in the widget
// box.

#include <QImage>
#include <QString>

#include "runtime/description.h"

namespace qthost {

// An indexed image with the toolbox palette. A null image with error set (the pixel and its
// index) when a pixel is not a palette index.
QImage toolboxImage(const rt::ToolboxBitmap& bitmap, QString* error = nullptr);

}  // namespace qthost
