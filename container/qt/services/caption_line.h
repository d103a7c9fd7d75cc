#pragma once
// A label's one-line caption laid out from its face's glyphs, painted glyph by glyph.
//
// A read-out that changes every second changes one or two of its characters; laying the
// whole caption out again and drawing all its glyphs each time costs many times what those
// characters need. Here the glyphs and kerned advances of the unchanged beginning of the
// caption are kept, the label can tell where its glyphs changed since it last asked (so that
// only those cells are repainted), and a paint clipped to part of the label draws only the
// glyphs whose cells meet the clip.

#include <QColor>
#include <QPainter>
#include <QRawFont>
#include <vector>

#include "container/qt/services/glyph_masks.h"
#include "host/types.h"

namespace qthost {

class CaptionLine {
public:
    // Whether text is one line of characters a face shows one glyph each, with no shaping
    // beyond kerning: printable ASCII and Latin-1 (the degree sign among them), not the
    // soft hyphen.
    static bool fits(host::StringView text);

    // Lays text out in raw's glyphs with kerned advances, its baseline ascent below its top,
    // keeping the glyphs of the last layout up to the first character that changed. False
    // when raw has no glyph for one of the characters.
    bool layout(const QRawFont& raw, qreal ascent, host::StringView text);
    qreal width() const { return width_; }

    // The glyphs' cells: from overhang before a glyph's origin to overhang after its advance,
    // as high as area, with the caption's top-left at `at` (logical pixels).
    struct Cells {
        QPointF at;
        qreal overhang = 0;
        QRectF area;
    };

    // Where the glyphs differ from those of the last call (the cells of the glyphs that
    // changed, as they were and as they are), and remembers the present ones.
    QRectF takeChanges(const Cells& cells);

    // Paints the caption in color; when the painter clips, only the glyphs whose cells meet
    // its clip (the others' pixels there are not touched).
    void paint(QPainter& painter, const Cells& cells, const QColor& color) const;

private:
    struct Glyphs {
        std::vector<quint32> indexes;
        std::vector<QPointF> advances, positions;
        QRectF cell(const Cells& cells, std::size_t i) const;
    };

    QRawFont raw_;
    qreal ascent_ = 0;
    host::String text_;
    Glyphs glyphs_;
    qreal width_ = 0;
    Glyphs taken_;  // as of the last takeChanges(), and where they were
    Cells takenCells_;

    // Where each glyph went at the last paint straight into a target, kept while the glyph,
    // its origin, the target's scale and shift and the masks stay.
    struct Placement {
        quint32 glyph = 0;
        QPointF origin;
        GlyphMasks::Placed placed;
    };
    mutable std::vector<Placement> placements_;
    mutable double placedScale_ = 0;
    mutable QPointF placedShift_;
    mutable std::uint64_t placedGeneration_ = 0;
};

}  // namespace qthost
