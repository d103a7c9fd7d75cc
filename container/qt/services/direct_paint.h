#pragma once
// Where a QPainter paints, when its pixels can be written straight: Qt's raster engine on a
// 32-bit image (RGB32 or premultiplied ARGB32: widgets' backing stores, pixmaps, render
// targets), under a scale-and-move transform, SourceOver at full opacity.
//
// The segment painter, the labels' glyphs and the cached layer write there themselves: what
// they paint then depends only on what they paint and the pixels under it, never on the clip
// it is painted through (Qt's rasteriser rounds the edges of a shape a little differently
// under different clips), and each call costs a small part of a QPainter call.
//
// The arithmetic runs in the painter's own device pixels, its origin at 0, so that the same
// drawing gives the same pixels wherever its target sits in the image; a whole-pixel offset
// is added only to find them.

#include <QImage>
#include <QPainter>
#include <QVarLengthArray>
#include <optional>

namespace qthost {

struct DirectPaint {
    // The painter's target, or nothing when it cannot be written straight. ownClip, when
    // given, is the painter's own clip as its caller set it (setClipRect of that rectangle,
    // in logical pixels), which spares asking the painter for it as a region.
    static std::optional<DirectPaint> of(QPainter& painter, const QRect* ownClip = nullptr);

    QImage* image = nullptr;
    double scale = 1;  // logical to device pixels: p * scale + shift, then + offset
    QPointF shift;
    QPoint offset;
    // The pixels that may be written, less the offset: a few rectangles at most, held in
    // place, so that handing a DirectPaint on (HeldDirectPaint's copies) allocates nothing.
    QVarLengthArray<QRect, 4> clip;
    uchar* bits = nullptr;    // the buffer the engine paints into
    qsizetype stride = 0;

    QPointF toDevice(const QPointF& p) const { return p * scale + shift; }
    // Row y of the image, its pixels counted less the offset.
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits + (y + offset.y()) * stride) + offset.x(); }
};

// While one lives, DirectPaint::of(painter) gives what it found when it was made without
// looking at the painter again: its maker changes neither the painter's clip nor its
// transform, composition mode or opacity meanwhile (a widget painting its labels and lines
// into one rectangle of a repaint, each of which asks).
class HeldDirectPaint {
public:
    explicit HeldDirectPaint(QPainter& painter, const QRect* ownClip = nullptr);
    ~HeldDirectPaint();
    HeldDirectPaint(const HeldDirectPaint&) = delete;
    HeldDirectPaint& operator=(const HeldDirectPaint&) = delete;

private:
    friend struct DirectPaint;
    const QPainter* painter_ = nullptr;
    std::optional<DirectPaint> found_;
    const HeldDirectPaint* outer_ = nullptr;
};

}  // namespace qthost
