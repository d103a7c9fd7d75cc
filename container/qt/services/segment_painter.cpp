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

// v where it is above 0, else 0 (also for NaN): one maxps, which gives its second operand
// unless the first is greater.
inline Floats positive(Floats v) { return __builtin_ia32_maxps(v, Floats{}); }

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

// Coverage out of 256, four at a time (a share of 0 to 1, give or take a rounding, which
// the conversion keeps within 0 to 256).
inline Ints alphasOf(Floats cover) { return __builtin_convertvector(cover * 256.0f + 0.5f, Ints); }

// |v|: the sign bit cleared.
inline Floats magnitude(Floats v)
{
    return reinterpret_cast<Floats>(reinterpret_cast<Ints>(v) & (Ints{} + 0x7fffffff));
}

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

SegmentPainter::SegmentPainter(QPainter& painter, const QRect* ownClip)
    : painter_(painter), target_(DirectPaint::of(painter, ownClip))
{
}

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
    // Each pixel covered by the share of it inside the box: across its columns times across
    // its rows. Inside, whole rows of whole columns take the colour as it is.
    const QPointF topLeft = target_->toDevice(r.topLeft()), bottomRight = target_->toDevice(r.bottomRight());
    const double x0 = topLeft.x(), y0 = topLeft.y(), x1 = bottomRight.x(), y1 = bottomRight.y();
    const QRgb premultiplied = qPremultiply(color.rgba());
    auto share = [](int pixel, double from, double to) { return std::clamp(std::min(pixel + 1.0, to) - std::max(double(pixel), from), 0.0, 1.0); };
    const int firstColumn = floorOf(x0), lastColumn = ceilOf(x1) - 1;
    const int firstRow = floorOf(y0), lastRow = ceilOf(y1) - 1;
    const double leftShare = share(firstColumn, x0, x1), rightShare = share(lastColumn, x0, x1);
    for (const QRect& clip : target_->clip) {
        const int left = std::max(firstColumn, clip.left()), right = std::min(lastColumn, clip.right());
        if (left > right) continue;
        for (int row = std::max(firstRow, clip.top()); row <= std::min(lastRow, clip.bottom()); ++row) {
            const double down = share(row, y0, y1);
            QRgb* pixels = target_->row(row);
            auto edge = [&](int column, double acrossShare) {
                if (column < left || column > right) return;
                if (const unsigned alpha = alphaOf(down * acrossShare)) mix::blend(pixels[column], premultiplied, alpha);
            };
            edge(firstColumn, leftShare);
            if (lastColumn != firstColumn) edge(lastColumn, rightShare);
            // The whole columns between, all with the row's share.
            const int from = std::max(left, firstColumn + 1), to = std::min(right, lastColumn - 1);
            if (from > to) continue;
            const unsigned alpha = alphaOf(down);
            const Words colorLanes = Words{} + premultiplied;
            if (alpha >= 256 && qAlpha(premultiplied) == 255) {
                // Four pixels a store: a label's box is rows of a few dozen.
                int column = from;
                for (; column + 3 <= to; column += 4) std::memcpy(pixels + column, &colorLanes, sizeof colorLanes);
                for (; column <= to; ++column) pixels[column] = premultiplied;
            } else if (alpha && qAlpha(premultiplied) == 255) {
                const Ints alphas = Ints{} + static_cast<int>(alpha);
                int column = from;
                for (; column + 3 <= to; column += 4) {
                    Words four;
                    std::memcpy(&four, pixels + column, sizeof four);
                    four = mix::opaque(four, colorLanes, alphas);
                    std::memcpy(pixels + column, &four, sizeof four);
                }
                for (; column <= to; ++column) pixels[column] = mix::opaque(pixels[column], premultiplied, alpha);
            } else if (alpha) {
                for (int column = from; column <= to; ++column) mix::blend(pixels[column], premultiplied, alpha);
            }
        }
    }
}

namespace {

// A segment in device pixels, in its own frame centred on its middle: u runs along it, v
// across it; and, line by line of the image, which pixels it may touch. A steep segment is
// taken with x and y exchanged (transposed), so that its lines are the image's columns and
// each holds a long run of pixels rather than a few.
struct Shape {
    Shape(QPointF a, QPointF b, double width, SegmentCap cap)
        : halfWidth(width / 2),
          length(std::hypot(b.x() - a.x(), b.y() - a.y())),
          ux(length > 1e-9 ? (b.x() - a.x()) / length : 1.0),
          uy(length > 1e-9 ? (b.y() - a.y()) / length : 0.0),
          mx((a.x() + b.x()) / 2),
          my((a.y() + b.y()) / 2),
          halfLength(length / 2),
          square(cap == SegmentCap::Square),
          spread(ux, uy),
          across(halfWidth + spread.reach()),
          halfExtent(square ? halfLength + halfWidth : halfLength),
          along(square ? halfExtent + spread.reach() : halfLength),
          halfHeight(std::abs(uy) * along + (square ? std::abs(ux) * across : across)),
          firstLine(floorOf(my - halfHeight - 0.5) + 1),
          lastLine(ceilOf(my + halfHeight - 0.5) - 1),
          ends(boundsOf(ux, uy, along)),
          sides(boundsOf(-uy, ux, across)),
          innerAlong(square ? halfExtent - spread.reach() : halfLength)
    {
    }

    // The first and last pixel of line whose centres may be covered; false for none. The
    // centres x - mx of a line lie between two lines in y for each pair of edges: the ends,
    // |y * uy + x * ux| < along, and the sides, |y * ux - x * uy| < across (an edge pair
    // parallel to the lines bounds the lines instead, by halfHeight); round ends add discs.
    [[gnu::always_inline]] bool extent(int line, int& first, int& last) const
    {
        const double y = line + 0.5 - my;
        double lo = std::max(ends.lo + y * ends.slope, sides.lo + y * sides.slope);
        double hi = std::min(ends.hi + y * ends.slope, sides.hi + y * sides.slope);
        if (!square) {
            if (!(lo < hi)) lo = hi = 0;
            addDisc(-halfLength * ux, y + halfLength * uy, across, lo, hi);
            addDisc(halfLength * ux, y - halfLength * uy, across, lo, hi);
        }
        if (!(lo < hi)) return false;
        first = floorOf(lo + mx - 0.5) + 1;
        last = ceilOf(hi + mx - 0.5) - 1;
        return first <= last;
    }

    struct Bounds {
        double lo = -kFar, hi = kFar, slope = 0;
    };
    static Bounds boundsOf(double k, double c, double reach)
    {
        if (std::abs(k) < 1e-12) return Bounds{};
        const double a = -reach / k, b = reach / k;
        return Bounds{std::min(a, b), std::max(a, b), -c / k};
    }

    double halfWidth, length, ux, uy, mx, my, halfLength;
    bool square;
    PixelSpread spread;
    double across, halfExtent, along, halfHeight;
    int firstLine, lastLine;
    Bounds ends, sides;
    double innerAlong;  // along the axis, where a pixel lies wholly clear of both ends
};

QPointF transposed(QPointF p) { return {p.y(), p.x()}; }
QRect transposed(const QRect& r) { return QRect(r.top(), r.left(), r.height(), r.width()); }

// Paints shape in color (premultiplied) into target, line by line: rows, or with Transposed
// columns (then every x below is a y of the image and the other way round). A pixel whose
// centre lies at (u, v) in the segment's frame is covered by
//   square caps: strip(|v|, halfWidth) * strip(|u|, halfLength + halfWidth)
//   round caps:  strip(distance to the segment's axis, halfWidth)
// (PixelSpread::strip): exact area along the long edges, close at the ends. Every pixel's
// coverage is worked out from its own line and position alone, so that painting the
// segment through any clip gives each pixel the same value.
template <bool Transposed>
void paintShape(const DirectPaint& target, const Shape& shape, QRgb color)
{
    const double ux = shape.ux, uy = shape.uy, mx = shape.mx, my = shape.my, halfWidth = shape.halfWidth;
    const double halfExtent = shape.halfExtent, halfLength = shape.halfLength;
    const bool square = shape.square;
    const PixelSpread& spread = shape.spread;
    const StripLanes acrossLanes(spread, halfWidth), alongLanes(spread, halfExtent);
    const bool opaque = qAlpha(color) == 255;
    const Words colorLanes = Words{} + color;
    const Floats lane{0, 1, 2, 3};
    const Ints laneIndex{0, 1, 2, 3};
    const qsizetype stride = target.stride / static_cast<qsizetype>(sizeof(QRgb));
    // The last position along a line that the image holds.
    const int lastInImage = Transposed ? target.image->height() - 1 - target.offset.y()
                                       : target.image->width() - 1 - target.offset.x();
    // The pixel at position of line, and the step to the next position.
    auto pixelAt = [&](int line, int position) __attribute__((always_inline)) {
        return Transposed ? target.row(position) + line : target.row(line) + position;
    };
    const qsizetype step = Transposed ? stride : 1;
    auto load = [&](const QRgb* p) __attribute__((always_inline)) {
        Words four;
        if constexpr (Transposed) four = Words{p[0], p[step], p[2 * step], p[3 * step]};
        else std::memcpy(&four, p, sizeof four);
        return four;
    };
    auto store = [&](QRgb* p, Words four) __attribute__((always_inline)) {
        if constexpr (Transposed) {
            p[0] = four[0];
            p[step] = four[1];
            p[2 * step] = four[2];
            p[3 * step] = four[3];
        } else {
            std::memcpy(p, &four, sizeof four);
        }
    };

    // One pixel at a time in double precision: a colour with alpha, and the round ends.
    auto coverAt = [&](double x, double y) {
        const double u = std::abs(x * ux + y * uy), v = std::abs(-x * uy + y * ux);
        if (square) return spread.strip(v, halfWidth) * spread.strip(u, halfExtent);
        const double beyond = u - halfLength;
        return spread.strip(beyond > 0 ? std::sqrt(beyond * beyond + v * v) : v, halfWidth);
    };
    // Four at a time in single precision: an opaque colour's pixels away from round ends.
    // cover(positions) gives the coverage of the pixels at four positions (as floats); the
    // last few of a line go through the same lanes, those past it written back unchanged.
    auto paintLanes = [&](int line, int from, int to, auto cover) __attribute__((always_inline)) {
        int position = from;
        QRgb* p = pixelAt(line, position);
        for (; position + 3 <= to; position += 4, p += 4 * step)
            store(p, mix::opaque(load(p), colorLanes, alphasOf(cover(static_cast<float>(position) + lane))));
        if (position > to) return;
        const Ints alphas = alphasOf(cover(static_cast<float>(position) + lane));
        if (position + 3 <= lastInImage) {
            store(p, mix::opaque(load(p), colorLanes, laneIndex <= to - position ? alphas : Ints{}));
            return;
        }
        for (int k = 0; position + k <= to; ++k)
            p[k * step] = mix::opaque(p[k * step], color, static_cast<unsigned>(alphas[k]));
    };

    for (const QRect& deviceClip : target.clip) {
        const QRect clip = Transposed ? transposed(deviceClip) : deviceClip;
        for (int line = std::max(shape.firstLine, clip.top()); line <= std::min(shape.lastLine, clip.bottom()); ++line) {
            int first = 0, last = -1;
            if (!shape.extent(line, first, last)) continue;
            const int from = std::max(first, clip.left()), to = std::min(last, clip.right());
            if (from > to) continue;
            const double y = line + 0.5 - my;
            const double x0 = first + 0.5 - mx, x1 = last + 0.5 - mx;
            const bool middleOnly = std::max(std::abs(x0 * ux + y * uy), std::abs(x1 * ux + y * uy)) <= shape.innerAlong;
            if (!opaque) {
                QRgb* p = pixelAt(line, 0);
                for (int position = from; position <= to; ++position)
                    if (const unsigned alpha = alphaOf(coverAt(position + 0.5 - mx, y)))
                        mix::blend(p[position * step], color, alpha);
                continue;
            }
            // u = lineU + position * ux and v = lineV - position * uy, the same for a pixel
            // whatever lanes it falls in.
            const auto lineU = static_cast<float>((0.5 - mx) * ux + y * uy);
            const auto lineV = static_cast<float>(y * ux - (0.5 - mx) * uy);
            const auto fx = static_cast<float>(ux), fy = static_cast<float>(-uy);
            if (middleOnly) {
                paintLanes(line, from, to, [&](Floats at) __attribute__((always_inline)) { return acrossLanes.cover(magnitude(lineV + at * fy)); });
            } else if (square) {
                paintLanes(line, from, to, [&](Floats at) __attribute__((always_inline)) {
                    return acrossLanes.cover(magnitude(lineV + at * fy)) * alongLanes.cover(magnitude(lineU + at * fx));
                });
            } else {
                // A round end: the distance to the nearer end of the axis, past it.
                const auto half = static_cast<float>(halfLength);
                paintLanes(line, from, to, [&](Floats at) __attribute__((always_inline)) {
                    const Floats beyond = positive(magnitude(lineU + at * fx) - half);
                    const Floats v = lineV + at * fy;
                    // One sqrtps: correctly rounded, as sqrtf lane by lane.
                    return acrossLanes.cover(__builtin_ia32_sqrtps(beyond * beyond + v * v));
                });
            }
        }
    }
}

}  // namespace

void SegmentPainter::rasterise(QPointF a, QPointF b, double width, QRgb color, SegmentCap cap) const
{
    // A steep segment goes column by column: its columns hold long runs, its rows a few pixels.
    if (std::abs(b.y() - a.y()) > std::abs(b.x() - a.x()))
        paintShape<true>(*target_, Shape(transposed(a), transposed(b), width, cap), color);
    else
        paintShape<false>(*target_, Shape(a, b, width, cap), color);
}

}  // namespace qthost
