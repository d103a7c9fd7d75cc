#include "container/qt/services/segment_painter.h"

#include "container/qt/services/pixel_mix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qthost {
namespace {

using mix::Floats;
using mix::Ints;
using mix::Words;

// --- coverage -------------------------------------------------------------------------------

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
    double wide() const { return wide_; }
    double narrow() const { return narrow_; }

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

// Coverage out of 256.
inline unsigned alphaOf(double coverage) { return static_cast<unsigned>(coverage * 256 + 0.5); }

// The same strip for four pixels at once, in single precision, for the long middle of a
// segment where only the distance across counts. The trapezoid's share below s - reach is a
// sum of clipped squares and needs no branches: (q(s) - q(s - narrow) - q(s - wide)) /
// (2 wide narrow) for s up to wide + narrow, q(x) = max(x, 0)^2; a pixel along the grid
// (narrow 0) spreads as a plain ramp.
class StripLanes {
public:
    StripLanes(const PixelSpread& spread, double half)
        : near_(splat(half + spread.reach())),
          far_(splat(-half + spread.reach())),
          thin_(half < spread.reach()),
          linear_(spread.narrow() < 1e-3),
          narrow_(splat(spread.narrow())),
          wide_(splat(spread.wide())),
          full_(splat(spread.wide() + spread.narrow())),
          scale_(splat(linear_ ? 1 / spread.wide() : 1 / (2 * spread.wide() * spread.narrow())))
    {
    }
    // The coverage of four pixels whose centres lie distance from the middle.
    Floats cover(Floats distance) const
    {
        Floats cover = share(near_ - distance);
        if (thin_) cover -= share(far_ - distance);
        return cover;
    }

private:
    static Floats splat(double v) { return Floats{} + static_cast<float>(v); }
    static Floats positive(Floats v) { return v > 0.0f ? v : Floats{}; }
    Floats share(Floats s) const
    {
        s = positive(s);
        s = s < full_ ? s : full_;
        if (linear_) return s * scale_;
        const Floats a = positive(s - narrow_), b = positive(s - wide_);
        return (s * s - a * a - b * b) * scale_;
    }

    Floats near_, far_;
    bool thin_, linear_;
    Floats narrow_, wide_, full_, scale_;
};

// Coverage out of 256, four at a time.
inline Ints alphasOf(Floats cover)
{
    Ints alphas = __builtin_convertvector(cover * 256.0f + 0.5f, Ints);
    alphas = alphas < 0 ? Ints{} : alphas;
    return alphas > 256 ? Ints{} + 256 : alphas;
}

inline Floats magnitude(Floats v) { return v < 0.0f ? -v : v; }

// --- where a row is touched -----------------------------------------------------------------

// Rounding without a call into libm, of values kept far inside the range of int.
constexpr double kFar = 1 << 24;
inline int floorOf(double v)
{
    v = std::clamp(v, -kFar, kFar);
    const int i = static_cast<int>(v);
    return i - (v < i);
}
inline int ceilOf(double v)
{
    v = std::clamp(v, -kFar, kFar);
    const int i = static_cast<int>(v);
    return i + (v > i);
}

// Widens lo..hi (empty when lo >= hi) by the positions t where (t - centre)^2 + offset^2 <
// reach^2.
inline void addDisc(double centre, double offset, double reach, double& lo, double& hi)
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

}  // namespace

SegmentPainter::SegmentPainter(QPainter& painter) : painter_(painter), target_(DirectPaint::of(painter)) {}

void SegmentPainter::draw(const QPointF& a, const QPointF& b, double width, const QColor& color, SegmentCap cap)
{
    if (!target_) {
        painter_.setPen(QPen(color, width, Qt::SolidLine, cap == SegmentCap::Square ? Qt::SquareCap : Qt::RoundCap,
                             Qt::MiterJoin));
        painter_.drawLine(a, b);
        return;
    }
    rasterise(target_->toDevice(a), target_->toDevice(b), width * target_->scale, qPremultiply(color.rgba()), cap);
}

void SegmentPainter::fill(const QRectF& box, const QColor& color)
{
    const QRectF r = box.normalized();
    if (r.isEmpty()) return;
    if (!target_) {
        painter_.fillRect(r, color);
        return;
    }
    const double half = std::min(r.width(), r.height()) / 2;
    const QPointF a = r.width() >= r.height() ? QPointF(r.left() + half, r.center().y()) : QPointF(r.center().x(), r.top() + half);
    const QPointF b = r.width() >= r.height() ? QPointF(r.right() - half, r.center().y()) : QPointF(r.center().x(), r.bottom() - half);
    draw(a, b, 2 * half, color, SegmentCap::Square);
}

// In the segment's own frame, centred on its middle: u runs along it, v across it. A pixel
// whose centre lies at (u, v) is covered by
//   square caps: strip(|v|, halfWidth) * strip(|u|, halfLength + halfWidth)
//   round caps:  strip(distance to the segment's axis, halfWidth)
// (PixelSpread::strip): exact area along the long edges, close at the ends. Each row is
// visited only where that can be above 0, and every pixel's coverage is worked out from its
// own row and column alone, so that painting the segment through any clip gives each pixel
// the same value.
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
    // Where along the axis a pixel lies wholly clear of both ends: only the distance across
    // counts there.
    const double innerAlong = square ? halfExtent - spread.reach() : halfLength;
    const StripLanes acrossLanes(spread, halfWidth), alongLanes(spread, halfExtent);
    const bool opaque = qAlpha(color) == 255;
    const Words colorLanes = Words{} + color;
    const Floats lane{0, 1, 2, 3};
    const Ints laneIndex{0, 1, 2, 3};
    const int lastColumn = target_->image->width() - 1 - target_->offset.x();  // of the image

    // One pixel at a time in double precision: a colour with alpha, and the round ends.
    auto coverAt = [&](double x, double y) {
        const double u = std::abs(x * ux + y * uy), v = std::abs(-x * uy + y * ux);
        if (square) return spread.strip(v, halfWidth) * spread.strip(u, halfExtent);
        const double beyond = u - halfLength;
        return spread.strip(beyond > 0 ? std::sqrt(beyond * beyond + v * v) : v, halfWidth);
    };
    // Four at a time in single precision: an opaque colour's pixels away from round ends.
    // cover(columns) gives the coverage of the pixels at four columns (as floats).
    auto paintLanes = [&](QRgb* pixels, int from, int to, auto cover) {
        int column = from;
        for (; column + 3 <= to; column += 4) {
            const Ints alphas = alphasOf(cover(static_cast<float>(column) + lane));
            Words four;
            std::memcpy(&four, pixels + column, sizeof four);
            four = mix::opaque(four, colorLanes, alphas);
            std::memcpy(pixels + column, &four, sizeof four);
        }
        if (column > to) return;
        Ints alphas = alphasOf(cover(static_cast<float>(column) + lane));
        if (column + 3 <= lastColumn) {
            // Four pixels of the image all the same, those past the row left as they are
            // (written back unchanged).
            alphas = laneIndex <= to - column ? alphas : Ints{};
            Words four;
            std::memcpy(&four, pixels + column, sizeof four);
            four = mix::opaque(four, colorLanes, alphas);
            std::memcpy(pixels + column, &four, sizeof four);
            return;
        }
        for (int k = 0; column + k <= to; ++k)
            pixels[column + k] = mix::opaque(pixels[column + k], color, static_cast<unsigned>(alphas[k]));
    };

    // A row's touched centres x - mx lie between two lines in y for each pair of edges: the
    // ends (along) and the sides (across), |y * uy + x * ux| < along and |y * ux - x * uy| <
    // across. An edge pair parallel to the rows bounds the rows instead (halfHeight).
    struct Bounds {
        double lo = -kFar, hi = kFar, slope = 0;
    };
    auto boundsOf = [](double k, double c, double reach) {
        if (std::abs(k) < 1e-12) return Bounds{};
        const double a = -reach / k, b = reach / k;
        return Bounds{std::min(a, b), std::max(a, b), -c / k};
    };
    const Bounds ends = boundsOf(ux, uy, along), sides = boundsOf(-uy, ux, across);

    const int firstRow = floorOf(my - halfHeight - 0.5) + 1, lastRow = ceilOf(my + halfHeight - 0.5) - 1;
    for (const QRect& clip : target_->clip) {
        for (int row = std::max(firstRow, clip.top()); row <= std::min(lastRow, clip.bottom()); ++row) {
            const double y = row + 0.5 - my;
            double lo = std::max(ends.lo + y * ends.slope, sides.lo + y * sides.slope);
            double hi = std::min(ends.hi + y * ends.slope, sides.hi + y * sides.slope);
            if (!square) {
                if (!(lo < hi)) lo = hi = 0;
                addDisc(-halfLength * ux, y + halfLength * uy, across, lo, hi);
                addDisc(halfLength * ux, y - halfLength * uy, across, lo, hi);
            }
            if (!(lo < hi)) continue;
            const int first = floorOf(lo + mx - 0.5) + 1, last = ceilOf(hi + mx - 0.5) - 1;
            const int from = std::max(first, clip.left()), to = std::min(last, clip.right());
            if (from > to) continue;
            QRgb* pixels = target_->row(row);
            const double x0 = first + 0.5 - mx, x1 = last + 0.5 - mx;
            const bool middleOnly = std::max(std::abs(x0 * ux + y * uy), std::abs(x1 * ux + y * uy)) <= innerAlong;
            if (!opaque || (!middleOnly && !square)) {
                for (int column = from; column <= to; ++column)
                    if (const unsigned alpha = alphaOf(coverAt(column + 0.5 - mx, y))) mix::blend(pixels[column], color, alpha);
                continue;
            }
            // u = rowU + column * ux and v = rowV - column * uy, the same for a pixel whatever
            // lanes it falls in.
            const auto rowU = static_cast<float>((0.5 - mx) * ux + y * uy), rowV = static_cast<float>(y * ux - (0.5 - mx) * uy);
            const auto fx = static_cast<float>(ux), fy = static_cast<float>(-uy);
            if (middleOnly)
                paintLanes(pixels, from, to, [&](Floats columns) { return acrossLanes.cover(magnitude(rowV + columns * fy)); });
            else
                paintLanes(pixels, from, to, [&](Floats columns) {
                    return acrossLanes.cover(magnitude(rowV + columns * fy)) * alongLanes.cover(magnitude(rowU + columns * fx));
                });
        }
    }
}

}  // namespace qthost
