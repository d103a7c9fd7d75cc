#pragma once
// How big a text is in a font, in twips. The surface asks a provider so that a toolkit can
// answer with its real font metrics while tests and the scripted host use a fixed formula.

#include "host/objects.h"
#include "host/types.h"

namespace display {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width of the widest line of text; 0 for empty text.
    virtual host::Single width(host::StringView text, const host::Font::Attributes& font) const = 0;
    // Height of all lines of text; an empty text is one line high.
    virtual host::Single height(host::StringView text, const host::Font::Attributes& font) const = 0;
};

// A deterministic stand-in for real fonts. With em = size in points x 20 twips:
//   every character (code point) of a line is 0.5 em wide, 0.55 em when the font is bold;
//   a line is 1.2 em high;
//   lines are separated by "\n" ("\r\n" counts as one break).
// So " 12 " in 8.25 pt is 4 x 82.5 = 330 twips wide and 198 twips high.
class FixedTextMetrics final : public TextMetrics {
public:
    host::Single width(host::StringView text, const host::Font::Attributes& font) const override;
    host::Single height(host::StringView text, const host::Font::Attributes& font) const override;
};

// One shared instance, for hosts that need no other.
const FixedTextMetrics& fixedTextMetrics();

}  // namespace display
