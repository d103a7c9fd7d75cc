#include "container/qt/services/segment_painter.h"

#include <QImage>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qthost {
namespace {

// An opaque colour over a premultiplied pixel with coverage out of 256, each channel moved
// from the pixel's value towards the colour's (to within one step of the exact share);
// a colour with alpha goes over by SourceOver with its coverage applied first.
inline QRgb byteMul(QRgb x, unsigned a)
{
    unsigned t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

inline void blend(QRgb& pixel, QRgb color, unsigned coverage)
{
    if (coverage >= 256 && qAlpha(color) == 255) {
        pixel = color;
        return;
    }
    if (qAlpha(color) == 255) {
        const QRgb rb = pixel & 0xff00ffu, ag = (pixel >> 8) & 0xff00ffu;
        const QRgb toRb = color & 0xff00ffu, toAg = (color >> 8) & 0xff00ffu;
        pixel = ((rb + (((toRb - rb) * coverage) >> 8)) & 0xff00ffu) |
                (((ag + (((toAg - ag) * coverage) >> 8)) & 0xff00ffu) << 8);
        return;
    }
    const QRgb source = byteMul(color, coverage - (coverage >> 8));
    pixel = source + byteMul(pixel, 255 - qAlpha(source));
}

// How a pixel's area spreads across an edge at some angle: projected onto the edge's normal
// (nx, ny), the unit square becomes a trapezoid as wide as |nx| + |ny|. below(t) is the share
// of the pixel on the near side of an edge t beyond its centre, so a strip of half-width h
// covers exactly below(h - c) - below(-h - c) of a pixel whose centre is c from its middle.
class PixelSpread {
public:
    PixelSpread(double nx, double ny)
        : wide_(std::max(std::abs(nx), std::abs(ny))),
          narrow_(std::min(std::abs(nx), std::abs(ny))),
          half_((wide_ + narrow_) / 2),
          flat_((wide_ - narrow_) / 2),
          ramp_(narrow_ > 0 ? 1 / (2 * wide_ * narrow_) : 0)
    {
    }
    // Beyond this distance from an edge a pixel lies wholly on one side of it.
    double reach() const { return half_; }
    double below(double t) const
    {
        if (t <= -half_) return 0;
        if (t >= half_) return 1;
        if (t < -flat_) return (t + half_) * (t + half_) * ramp_;
        if (t > flat_) return 1 - (half_ - t) * (half_ - t) * ramp_;
        return (t + wide_ / 2) / wide_;
    }
    // The share of a pixel whose centre is distance (>= 0) from the middle of a strip of
    // half-width half.
    double strip(double distance, double half) const
    {
        const double near = below(half - distance);
        return half >= half_ ? near : near - below(-half - distance);
    }

private:
    double wide_, narrow_, half_, flat_, ramp_;
};

// Rounding of positions that are clamped to the image first, without a call into libm.
inline int floorOf(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i);
}
inline int ceilOf(double v)
{
    const int i = static_cast<int>(v);
    return i + (v > i);
}
inline double clampTo(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The positions t (along a row) where |c + k * t| < reach, as lo < t < hi.
struct Slab {
    double k, inverse;
    bool within(double c, double reach, double& lo, double& hi) const
    {
        if (inverse == 0) return std::abs(c) < reach;  // parallel to the row: all or nothing
        double t0 = (-reach - c) * inverse, t1 = (reach - c) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        return lo < hi;
    }
};
Slab slab(double k) { return {k, std::abs(k) < 1e-12 ? 0.0 : 1 / k}; }

// Widens lo..hi to the positions t where (t - centre)^2 + offset^2 < reach^2.
void addDisc(double centre, double offset, double reach, double& lo, double& hi)
{
    const double squared = reach * reach - offset * offset;
    if (squared <= 0) return;
    const double half = std::sqrt(squared);
    if (lo >= hi) {
        lo = centre - half;
        hi = centre + half;
        return;
    }
    lo = std::min(lo, centre - half);
    hi = std::max(hi, centre + half);
}

// Coverage out of 256, which blend() takes.
inline unsigned alphaOf(double coverage) { return static_cast<unsigned>(coverage * 256 + 0.5); }

// One row of pixels first..last whose coverage depends on the distance across the axis
// only, v at the first and falling by dv from pixel to pixel.
template <typename Cover>
inline void paintRow(QRgb* pixels, int first, int last, double v, double dv, Cover cover, QRgb color)
{
    for (int column = first; column <= last; ++column, v -= dv)
        if (const unsigned alpha = alphaOf(cover(std::abs(v)))) blend(pixels[column], color, alpha);
}

// The same near an end: the coverage depends on the distances along and across.
template <typename Cover>
inline void paintRow(QRgb* pixels, int first, int last, double u, double v, double du, double dv, Cover cover,
                     QRgb color)
{
    for (int column = first; column <= last; ++column, u += du, v -= dv)
        if (const unsigned alpha = alphaOf(cover(std::abs(u), std::abs(v)))) blend(pixels[column], color, alpha);
}

}  // namespace

SegmentPainter::SegmentPainter(QPainter& painter) : painter_(painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0) return;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() || toDevice.m11() <= 0) return;

    QRegion clip = engine->systemClip();
    clip = clip.isEmpty() ? QRegion(image->rect()) : clip & image->rect();
    if (painter.hasClipping()) clip &= toDevice.map(painter.clipRegion());
    clip_.assign(clip.begin(), clip.end());
    scale_ = toDevice.m11();
    dx_ = toDevice.dx();
    dy_ = toDevice.dy();
    image_ = image;
}

void SegmentPainter::draw(const QPointF& a, const QPointF& b, double width, const QColor& color, SegmentCap cap)
{
    if (!image_) {
        painter_.setPen(QPen(color, width, Qt::SolidLine, cap == SegmentCap::Square ? Qt::SquareCap : Qt::RoundCap,
                             Qt::MiterJoin));
        painter_.drawLine(a, b);
        return;
    }
    auto device = [&](const QPointF& p) { return QPointF(p.x() * scale_ + dx_, p.y() * scale_ + dy_); };
    rasterise(device(a), device(b), width * scale_, qPremultiply(color.rgba()), cap);
}

// In the segment's own frame, centred on its middle: u runs along it, v across it. A pixel
// whose centre lies at (u, v) is covered by
//   square caps: strip(|v|, halfWidth) * strip(|u|, halfLength + halfWidth)
//   round caps:  strip(distance to the segment's axis, halfWidth)
// (PixelSpread::strip): exact area along the long edges, close at the ends. Each row is
// visited only where that can be above 0.
void SegmentPainter::rasterise(QPointF a, QPointF b, double width, QRgb color, SegmentCap cap) const
{
    const double halfWidth = width / 2;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double ux = length > 1e-9 ? (b.x() - a.x()) / length : 1.0;
    const double uy = length > 1e-9 ? (b.y() - a.y()) / length : 0.0;
    const double mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    const double halfLength = length / 2;
    const bool square = cap == SegmentCap::Square;
    const PixelSpread spread(ux, uy);
    // How far from the axis, and from the middle along it, a touched pixel's centre may lie.
    const double across = halfWidth + spread.reach();
    const double halfExtent = square ? halfLength + halfWidth : halfLength;
    const double along = square ? halfExtent + spread.reach() : halfLength;
    const double halfHeight = std::abs(uy) * along + (square ? std::abs(ux) * across : across);
    const Slab alongSlab = slab(ux), acrossSlab = slab(-uy);
    // Where along the axis a pixel lies wholly clear of both ends.
    const double innerAlong = square ? halfExtent - spread.reach() : halfLength;

    auto* bits = const_cast<uchar*>(image_->constBits());  // the buffer the engine paints into
    const qsizetype stride = image_->bytesPerLine();
    for (const QRect& clip : clip_) {
        const int firstRow = std::max(clip.top(), floorOf(clampTo(my - halfHeight - 0.5, -1, clip.bottom() + 1)) + 1);
        const int lastRow = std::min(clip.bottom(), ceilOf(clampTo(my + halfHeight - 0.5, -1, clip.bottom() + 1)) - 1);
        const double left = clip.left() - mx, right = clip.right() + 1 - mx;
        for (int row = firstRow; row <= lastRow; ++row) {
            const double y = row + 0.5 - my;
            // The centres x - mx of this row's pixels that the segment may touch.
            double lo = left, hi = right;
            bool touched = alongSlab.within(y * uy, along, lo, hi) && acrossSlab.within(y * ux, across, lo, hi);
            if (!square) {
                if (!touched) lo = hi = 0;
                addDisc(-halfLength * ux, y + halfLength * uy, across, lo, hi);
                addDisc(halfLength * ux, y - halfLength * uy, across, lo, hi);
                lo = std::max(lo, left);
                hi = std::min(hi, right);
                touched = lo < hi;
            }
            if (!touched) continue;
            const int first = floorOf(lo + mx - 0.5) + 1;
            const int last = ceilOf(hi + mx - 0.5) - 1;
            auto* pixels = reinterpret_cast<QRgb*>(bits + row * stride);
            const double x = first + 0.5 - mx;
            const double u = x * ux + y * uy, v = -x * uy + y * ux;
            // Most rows lie where the ends do not reach: only the distance across counts.
            const double uLast = u + (last - first) * ux;
            if (std::max(std::abs(u), std::abs(uLast)) <= innerAlong)
                paintRow(pixels, first, last, v, uy, [&](double across) { return spread.strip(across, halfWidth); }, color);
            else if (square)
                paintRow(pixels, first, last, u, v, ux, uy,
                         [&](double along, double across) {
                             return spread.strip(across, halfWidth) * spread.strip(along, halfExtent);
                         },
                         color);
            else
                paintRow(pixels, first, last, u, v, ux, uy,
                         [&](double along, double across) {
                             const double beyond = along - halfLength;
                             return spread.strip(beyond > 0 ? std::sqrt(beyond * beyond + across * across) : across,
                                                 halfWidth);
                         },
                         color);
        }
    }
}

}  // namespace qthost
