#pragma once
// A label's one-line caption laid out from its face's glyphs and painted through a picture
// kept between paints.
//
// A read-out that changes every second changes one or two of its characters; laying the
// whole caption out again and drawing all its glyphs each time costs many times what those
// characters need. Here the glyphs and kerned advances of the unchanged beginning of the
// caption are kept, and the label's picture (its box and its glyphs at the device pixel
// ratio) is repainted only where glyphs changed, then copied onto the target as one image.
// The picture is painted in the target's logical coordinates at the target's sub-pixel
// offsets, so a picture repainted in part shows exactly what one painted afresh shows.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <optional>
#include <vector>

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

    // Paints the laid-out caption with its top-left at `at`, in color, over box filled with
    // back when there is one; nothing of it lies outside area, glyphs reach at most
    // overhang beyond their advances (all in the painter's logical pixels).
    void paint(QPainter& painter, const QRectF& area, qreal overhang, const QRectF& box,
               std::optional<QColor> back, QPointF at, const QColor& color);

private:
    // What the picture shows and where, besides its glyphs.
    struct Frame {
        QRect area;  // logical pixels, whole
        qreal ratio = 0;
        QRectF box;
        std::optional<QColor> back;
        QPointF at;
        QColor color;
        qreal overhang = 0;
        QRawFont raw;
        QPainter::RenderHints hints;
        bool operator==(const Frame& o) const
        {
            return area == o.area && ratio == o.ratio && box == o.box && back == o.back && at == o.at &&
                   color == o.color && overhang == o.overhang && raw == o.raw && hints == o.hints;
        }
    };

    void paintGlyphs(QPainter& painter, const Frame& frame, const QRectF* only) const;
    QRectF cellOf(const Frame& frame, std::size_t i, const std::vector<QPointF>& positions,
                  const std::vector<QPointF>& advances) const;

    // The layout.
    QRawFont raw_;
    qreal ascent_ = 0;
    host::String text_;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> advances_, positions_;
    qreal width_ = 0;

    // The picture and what it shows.
    QImage picture_;
    std::optional<Frame> shown_;
    std::vector<quint32> shownGlyphs_;
    std::vector<QPointF> shownAdvances_, shownPositions_;
};

}  // namespace qthost
