#include "container/qt/services/font_map.h"

#include "container/display/font_faces.h"

namespace qthost {

QString faceFor(host::StringView designName)
{
    if (const display::FontFace* row = display::findFontFace(designName)) return QString::fromLatin1(row->face);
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
