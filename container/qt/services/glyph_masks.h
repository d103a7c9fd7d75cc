#pragma once
// Glyphs as coverage masks: rendered once by Qt, blended by us.
//
// Drawing a glyph through QPainter costs over a thousand instructions each time, most of it
// the engine's bookkeeping, and a read-out draws the same glyphs at the same places second
// after second. A glyph's mask (its coverage at one of four horizontal quarter-pixel
// offsets, at one pixel ratio) is rendered once with Qt into a transparent image and kept
// for every label of the application (a budget bounds how many); blending it into a
// DirectPaint target costs a few instructions a pixel and gives each pixel the same value
// through any clip.

#include <QObject>
#include <QRawFont>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "container/qt/services/direct_paint.h"

namespace qthost {

class GlyphMasks final : public QObject {
public:
    struct Mask {
        QPoint topLeft;  // of the mask, from the pixel of the glyph's origin
        int width = 0, height = 0;
        std::vector<std::int32_t> coverage;  // row by row, out of 256 (what blending takes)
        std::vector<std::pair<int, int>> inked;  // per row, the first and last column covered
    };

    // The masks of the application (a child of the QCoreApplication, which must exist).
    static GlyphMasks& instance();

    // glyph of raw at scale device pixels per logical pixel, its origin quarter / 4 of a
    // pixel right of a pixel's left edge.
    const Mask& mask(const QRawFont& raw, quint32 glyph, int quarter, double scale);

    // Where a glyph of raw with its origin at origin (logical pixels of target) goes, in
    // device pixels of target less its offset, and its mask there. Valid while generation()
    // stays what it was.
    struct Placed {
        const Mask* mask = nullptr;
        QRect rect;
    };
    Placed place(const DirectPaint& target, const QRawFont& raw, quint32 glyph, QPointF origin);
    // Changes whenever masks are dropped.
    std::uint64_t generation() const { return generation_; }

    // Blends a placed glyph in color (premultiplied) into target, through clip (device
    // pixels of target, less its offset).
    static void paint(const DirectPaint& target, const Placed& placed, QRgb color, const QRect& clip);

    // The masks kept at most; beyond it all are dropped and made again as needed.
    static constexpr std::size_t kBudget = 2048;

private:
    explicit GlyphMasks(QObject* parent) : QObject(parent) {}
    Mask render(const QRawFont& raw, quint32 glyph, int quarter, double scale) const;

    struct Face {
        QRawFont raw;
        double scale;
        std::unordered_map<std::uint64_t, Mask> masks;  // by glyph and quarter
    };
    std::vector<std::unique_ptr<Face>> faces_;
    std::size_t count_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace qthost
