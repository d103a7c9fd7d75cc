#pragma once
// Antialiased straight segments a few pixels wide, the clock's hands and ticks and the
// compass's needle (and the boxes of labels), written straight into the image a QPainter
// paints on.
//
// QPainter strokes such a segment through its general rasteriser and blends the result span
// by span, which costs tens of thousands of instructions for a hand 60 pixels long. Here each
// device pixel near the segment gets its coverage from its distance to the segment's edges
// (a box filter across each edge) and is blended once. The result depends only on the
// segment, the pixel ratio and the pixels under it, so a frame painted in pieces (a cached
// layer, then the hands) and the same frame painted in one go agree pixel for pixel.
//
// It writes directly where DirectPaint can (keeping to the engine's system clip and the
// painter's clip); anywhere else it hands the segment to QPainter with the same pen.

#include <QColor>
#include <QPainter>
#include <optional>

#include "container/qt/services/direct_paint.h"

namespace qthost {

enum class SegmentCap { Square, Round };

class SegmentPainter {
public:
    // Looks at painter's device, transform and clip once: they must not change while this
    // object draws (make one per run of segments). ownClip: as for DirectPaint::of.
    explicit SegmentPainter(QPainter& painter, const QRect* ownClip = nullptr);

    // The segment from a to b in the painter's logical coordinates, width logical pixels
    // wide, in color. A segment of length 0 with square caps is a square of side width.
    void draw(const QPointF& a, const QPointF& b, double width, const QColor& color, SegmentCap cap);

    // The box filled with color, its fractional edges antialiased the same way: a square-capped
    // segment along its longer side, as wide as its shorter side.
    void fill(const QRectF& box, const QColor& color);

    // Whether draw() writes the pixels itself (false: through QPainter's stroker).
    bool direct() const { return target_.has_value(); }

private:
    void rasterise(QPointF a, QPointF b, double width, QRgb premultiplied, SegmentCap cap) const;

    QPainter& painter_;
    std::optional<DirectPaint> target_;
};

}  // namespace qthost
