/*
 * Turns glyphs into tables of coverage and blends them into an image's pixels. place() splits a
 * logical origin into a device pixel and a quarter step and asks mask() for the shape, which calls
 * render() on a miss; paint() then blends what place() returned, without touching the cache. The
 * cache is emptied whole when it is full, so the bare pointer in a Placed is good only while
 * generation() keeps its value.
 */
#include "container/qt/services/glyph_masks.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "container/qt/services/pixel_mix.h"

namespace qthost {

GlyphMasks& GlyphMasks::instance()
{
    // The QPointer turns null when the application deletes its children, so a later
    // QCoreApplication gets a new cache instead of a dangling pointer.
    static QPointer<GlyphMasks> masks;
    if (!masks) {
        QCoreApplication* app = QCoreApplication::instance();
        Q_ASSERT(app);
        masks = new GlyphMasks(app);
    }
    return *masks;
}

GlyphMasks::Mask GlyphMasks::render(const QRawFont& raw, quint32 glyph, int quarter, double scale) const
{
    // Room around the glyph's box, trimmed to what the glyph covers afterwards.
    const QRectF box = raw.boundingRect(glyph);
    // Edges are rounded outwards in device pixels, relative to the glyph's origin: a box starting
    // at -0.5 with scale 2 gives floor(-1) - 3 = -4. The right side has one pixel more, as the
    // quarter shift moves the glyph up to 3/4 of a pixel that way.
    const int left = static_cast<int>(std::floor(std::min(box.left(), 0.0) * scale)) - 3;
    const int right = static_cast<int>(std::ceil(std::max(box.right(), raw.averageCharWidth()) * scale)) + 4;
    // y grows downwards, so the ascent is negated: 10 at scale 1 gives -12 - 3 = -15.
    const int top = static_cast<int>(std::floor(-(raw.ascent() + 2) * scale)) - 3;
    const int bottom = static_cast<int>(std::ceil((raw.descent() + 2) * scale)) + 3;
    QImage image(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        painter.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(raw);
        const QPointF at(0, 0);
        run.setRawData(&glyph, &at, 1);
        // The painter multiplies by scale, so the position is divided by it first: with left -4
        // and quarter 2 the origin lands on device column 4.5.
        painter.drawGlyphRun(QPointF((-left + quarter / 4.0) / scale, -top / scale), run);
    }
    // The box starts inside out, so the first covered pixel sets all four edges, and x1 still at
    // -1 means nothing was covered.
    int x0 = image.width(), x1 = -1, y0 = image.height(), y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x])) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    Mask mask;
    if (x1 < 0) return mask;  // a blank
    mask.topLeft = QPoint(x0 + left, y0 + top);
    mask.width = x1 - x0 + 1;
    mask.height = y1 - y0 + 1;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y0 + y)) + x0;
        // A row without ink keeps first = width and last = -1, so paint()'s loops do not run for
        // it.
        int first = mask.width, last = -1;
        for (int x = 0; x < mask.width; ++x) {
            const auto a = static_cast<unsigned>(qAlpha(line[x]));
            // The pen is black, so only alpha carries the shape. from255 maps 127 to 127, 128 to
            // 129 and 255 to 256, and at 256 an opaque colour replaces the pixel entirely.
            mask.coverage[static_cast<std::size_t>(y * mask.width + x)] = static_cast<std::int32_t>(mix::from255(a));
            if (a) {
                first = std::min(first, x);
                last = x;
            }
        }
        mask.inked.emplace_back(first, last);
    }
    return mask;
}

const GlyphMasks::Mask& GlyphMasks::mask(const QRawFont& raw, quint32 glyph, int quarter, double scale)
{
    // The scale is compared exactly, so each pixel ratio has its own Face. Faces sit behind
    // unique_ptr and an unordered_map does not move its elements, so a returned Mask stays put
    // while others are added.
    auto face = std::find_if(faces_.begin(), faces_.end(),
                             [&](const auto& f) { return f->scale == scale && f->raw == raw; });
    if (face == faces_.end()) {
        faces_.push_back(std::make_unique<Face>(Face{raw, scale, {}}));
        face = faces_.end() - 1;
    }
    // The low two bits hold the quarter, which must be 0 to 3: glyph 5 at quarter 2 has key 22.
    const std::uint64_t key = (static_cast<std::uint64_t>(glyph) << 2) | static_cast<std::uint64_t>(quarter);
    auto& masks = (*face)->masks;
    if (auto found = masks.find(key); found != masks.end()) return found->second;
    // Clearing destroys the Face that face and masks refer to, so the lookup starts again from the
    // top; count_ is 0 by then, so this recurses only once.
    if (count_ >= kBudget) {
        faces_.clear();
        count_ = 0;
        ++generation_;
        return mask(raw, glyph, quarter, scale);
    }
    ++count_;
    return masks.emplace(key, render(raw, glyph, quarter, scale)).first->second;
}

GlyphMasks::Placed GlyphMasks::place(const DirectPaint& target, const QRawFont& raw, quint32 glyph, QPointF origin)
{
    const QPointF at = target.toDevice(origin);
    // Floor keeps the fraction positive left of 0 as well: -0.3 gives x -1 and quarter 3. At 7.9
    // the fraction rounds to four quarters, which becomes pixel 8 at quarter 0.
    int x = static_cast<int>(std::floor(at.x()));
    int quarter = static_cast<int>(std::lround((at.x() - x) * 4));
    if (quarter == 4) {
        ++x;
        quarter = 0;
    }
    // Masks have no vertical fraction, so the baseline goes to the nearest whole pixel.
    const int y = static_cast<int>(std::lround(at.y()));
    const Mask& shape = mask(raw, glyph, quarter, target.scale);
    return {&shape, QRect(QPoint(x, y) + shape.topLeft, QSize(shape.width, shape.height))};
}

void GlyphMasks::paint(const DirectPaint& target, const Placed& where, QRgb color, const QRect& clip)
{
    const Mask& shape = *where.mask;
    const QRect& placed = where.rect;
    // Most glyphs of a caption miss the rectangle repainted: told apart here, and where the
    // others meet it worked out here too (QRect's intersection is a call).
    if (placed.right() < clip.left() || clip.right() < placed.left() || placed.bottom() < clip.top() ||
        clip.bottom() < placed.top() || placed.isEmpty())
        return;
    const QRect part(QPoint(std::max(placed.left(), clip.left()), std::max(placed.top(), clip.top())),
                     QPoint(std::min(placed.right(), clip.right()), std::min(placed.bottom(), clip.bottom())));
    if (part.isEmpty()) return;
    const mix::Words colorLanes = mix::Words{} + color;
    const bool opaque = qAlpha(color) == 255;
    for (int row = part.top(); row <= part.bottom(); ++row) {
        const auto [inkedFirst, inkedLast] = shape.inked[static_cast<std::size_t>(row - placed.top())];
        // k and last count columns of the mask, not of the image: the clipped part narrowed to the
        // row's inked span.
        int k = std::max(part.left() - placed.left(), inkedFirst);
        const int last = std::min(part.right() - placed.left(), inkedLast);
        QRgb* pixels = target.row(row) + placed.left();
        const std::int32_t* cover = shape.coverage.data() + (row - placed.top()) * shape.width;
        if (opaque) {
            // With k at 2 and last at 8, columns 2 to 5 go together and 6 to 8 are left to the
            // loop below, which also does all the work for a translucent colour. memcpy is used
            // because pixels + k need not be aligned for a vector.
            for (; k + 3 <= last; k += 4) {
                mix::Words four;
                mix::Ints alphas;
                std::memcpy(&four, pixels + k, sizeof four);
                std::memcpy(&alphas, cover + k, sizeof alphas);
                four = mix::opaque(four, colorLanes, alphas);
                std::memcpy(pixels + k, &four, sizeof four);
            }
        }
        for (; k <= last; ++k)
            if (cover[k]) mix::blend(pixels[k], color, static_cast<unsigned>(cover[k]));
    }
}

}  // namespace qthost
