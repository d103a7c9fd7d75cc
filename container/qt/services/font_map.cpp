#include "container/qt/services/font_map.h"

#include <algorithm>
#include <cwctype>

namespace qthost {
namespace {

// Liberation Sans, Mono and Serif share the advance widths of the three classic faces.
// "MS Sans Serif" and "Small Fonts" were bitmap faces with no scalable twin; Liberation
// Sans keeps their sans-serif look and sizes text close to what they measured.
constexpr FontFace kFaces[] = {
    {u"Arial", "Liberation Sans"},
    {u"Helvetica", "Liberation Sans"},
    {u"Courier New", "Liberation Mono"},
    {u"Courier", "Liberation Mono"},
    {u"Times New Roman", "Liberation Serif"},
    {u"Times", "Liberation Serif"},
    {u"MS Sans Serif", "Liberation Sans"},
    {u"Small Fonts", "Liberation Sans"},
    {u"System", "Liberation Sans"},
};

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

}  // namespace

std::span<const FontFace> fontFaces() { return kFaces; }

QString faceFor(host::StringView designName)
{
    for (const FontFace& row : kFaces)
        if (sameName(row.design, designName)) return QString::fromLatin1(row.face);
    return QString::fromUtf16(designName.data(), static_cast<qsizetype>(designName.size()));
}

QFont toQFont(const host::Font::Attributes& font)
{
    QFont qfont(faceFor(font.name));
    // A font of size 0 or less still shows something readable rather than failing a paint.
    qfont.setPointSizeF(font.size > 0 ? font.size : 1.0);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikethrough);
    return qfont;
}

}  // namespace qthost
