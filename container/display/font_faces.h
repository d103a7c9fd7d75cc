#pragma once
// The faces the design fonts show in, one table for every renderer. The controls name fonts
// of the classic desktop; each maps to an installed face with the same advance widths where
// there is one (the Liberation family), and to a deliberate substitute where there is none.
// A renderer shows any other name as it is.

#include <span>
#include <string_view>

#include "host/types.h"

namespace display {

enum class GenericFamily { SansSerif, Serif, Monospace };

struct FontFace {
    std::u16string_view design;  // the name a control or document uses, any case
    const char* face;            // the installed family that shows it
    bool sameMetrics;            // the face measures as the design font (not a substitute)
    GenericFamily generic;       // what a renderer falls back on where the face is missing
};

// The mapping, one row per design font.
std::span<const FontFace> fontFaces();

// The row of a design font (ASCII letters in any case), or nullptr for any other name.
const FontFace* findFontFace(host::StringView designName);

// The CSS name of a generic family: "sans-serif", "serif", "monospace".
std::string_view cssName(GenericFamily family);

}  // namespace display
