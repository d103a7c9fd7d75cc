#pragma once
// The faces the design fonts show in. The controls name fonts of the classic desktop; each
// one maps to an installed face with the same metrics where there is one (the Liberation
// family), and to a deliberate substitute where there is none. Names not in the table go
// to fontconfig as they are.

#include <QFont>
#include <QString>
#include <span>
#include <string_view>

#include "host/objects.h"

namespace qthost {

struct FontFace {
    std::u16string_view design;  // the name a control or document uses, any case
    const char* face;            // the installed family that shows it
};

// The mapping, one row per design font.
std::span<const FontFace> fontFaces();

// The family that shows designName.
QString faceFor(host::StringView designName);

// A QFont in points with the attributes of a host font.
QFont toQFont(const host::Font::Attributes& font);

}  // namespace qthost
