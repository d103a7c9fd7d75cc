#include "container/display/font_faces.h"

#include "host/ascii.h"

namespace display {
namespace {

// Liberation Sans, Mono and Serif share the advance widths of the three classic faces.
// "MS Sans Serif" and "Small Fonts" were bitmap faces with no scalable twin; Liberation
// Sans keeps their sans-serif look and sizes text close to what they measured.
constexpr FontFace kFaces[] = {
    {u"Arial", "Liberation Sans", true, GenericFamily::SansSerif},
    {u"Helvetica", "Liberation Sans", true, GenericFamily::SansSerif},
    {u"Courier New", "Liberation Mono", true, GenericFamily::Monospace},
    {u"Courier", "Liberation Mono", true, GenericFamily::Monospace},
    {u"Times New Roman", "Liberation Serif", true, GenericFamily::Serif},
    {u"Times", "Liberation Serif", true, GenericFamily::Serif},
    {u"MS Sans Serif", "Liberation Sans", false, GenericFamily::SansSerif},
    {u"Small Fonts", "Liberation Sans", false, GenericFamily::SansSerif},
    {u"System", "Liberation Sans", false, GenericFamily::SansSerif},
};

}  // namespace

std::span<const FontFace> fontFaces() { return kFaces; }

const FontFace* findFontFace(host::StringView designName)
{
    for (const FontFace& row : kFaces)
        if (host::equalsIgnoringAsciiCase(row.design, designName)) return &row;
    return nullptr;
}

std::string_view cssName(GenericFamily family)
{
    switch (family) {
    case GenericFamily::Serif: return "serif";
    case GenericFamily::Monospace: return "monospace";
    case GenericFamily::SansSerif: break;
    }
    return "sans-serif";
}

}  // namespace display
