#pragma once
// The faces the design fonts show in on Qt: the rows of display::fontFaces(), and any other
// name goes to fontconfig as it is.

#include <QFont>
#include <QString>

#include "host/objects.h"

namespace qthost {

// The family that shows designName.
QString faceFor(host::StringView designName);

// A QFont in points with the attributes of a host font.
QFont toQFont(const host::Font::Attributes& font);

}  // namespace qthost
