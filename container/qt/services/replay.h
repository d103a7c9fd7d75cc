#pragma once
// Painting a display list with QPainter, antialiased, in logical pixels (QPainter scales
// them to the device pixel ratio).
//
// A control redraws everything at every tick, but most of the list is usually what it was
// the frame before: a clock's ticks, numbers and border follow its hands unchanged. The
// longest run at the end of the list that matches the previous frame is painted once into
// a layer (a QPixmap at the device pixel ratio) and reused while the list keeps ending with
// it; only the operations before it are painted again. When those are segments that touch
// none of the layer's operations (a clock's hands stay inside its ticks), painting them after
// the layer gives the same pixels, so the layer also takes the background and is copied as an
// opaque picture; otherwise it is a transparent layer over the background and the segments.

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "container/display/display_list.h"

namespace qthost {

struct ReplayTarget {
    double twipsPerPixel = 15;  // logical pixels are twips / twipsPerPixel
    QSize size;                 // logical pixels
    qreal devicePixelRatio = 1;
    const QPalette* palette = nullptr;  // for system colours
};

// Paints ops in order; a Clear fills the whole target.
void paintOps(QPainter& painter, std::span<const display::Op> ops, const ReplayTarget& target);

// Whether two operations draw the same thing.
bool sameOp(const display::Op& a, const display::Op& b);

class LayeredReplay {
public:
    // Paints background (used when ops does not start with a Clear: nothing has been
    // cleared yet) and then ops, and then calls above (when given) to paint what lies above
    // them. With parts, only what lies in them is painted, one rectangle at a time, each
    // painted whole before the next (they may overlap), the painter clipped to it by
    // setClipRect (and left clipped to the last): the operations before the layer whose
    // boxes miss a rectangle are skipped there, and above gets the rectangle.
    using Above = std::function<void(const QRect* part)>;
    void paint(QPainter& painter, const display::DisplayList& ops,
               const display::Clear& background, const ReplayTarget& target,
               const std::vector<QRect>* parts = nullptr, const Above& above = {});

    // Where painting ops would change what the last paint left, in logical pixels: the
    // rectangle around the old and new boxes of the operations before the layer that differ
    // (one rectangle: Qt paints through a region of several by clipping every span, which
    // costs more than the pixels it spares). Nothing when everything must be painted again:
    // no frame painted with a layer yet, or the layer's operations, its kind, the
    // background, the size, the pixel ratio or the palette would change. After an answer,
    // and after a paint, the next paint of the same ops skips the layer's checks: the caller
    // calls opsChanged() whenever ops change.
    std::optional<QRect> changedRect(const display::DisplayList& ops, const display::Clear& background,
                                     const ReplayTarget& target, QPaintDevice* device);
    void opsChanged() { checked_ = false; }
    // Forgets the last paint, so that the next changedRect() asks for everything (the
    // pixels it left are not the ones on screen, as after painting into an image).
    void forgetPainted() { painted_ = false; }

    // Drops the layer (the size, the palette or the pixel ratio changed).
    void invalidate();

    // How many operations the layer holds now; 0 without one.
    std::size_t layerOps() const;
    // Whether the layer holds the background too (and the rest is painted over it).
    bool layerIsOpaque() const;
    // Whether this replay and other paint from one and the same layer.
    bool sharesLayerWith(const LayeredReplay& other) const { return layer_ && layer_ == other.layer_; }

    // The shortest run worth a layer.
    static constexpr std::size_t kMinLayerOps = 8;
    // Layers no replay uses are kept for the next that needs one while their images take no
    // more than this.
    static constexpr std::size_t kUnusedLayerBytes = 8u << 20;

    // A rectangle in logical pixels, tested without leaving the header: the layer's
    // operations are tested against every changing segment of every frame.
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool intersects(const Box& o) const
        {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };

    // Where an operation of the layer may leave paint, in logical pixels.
    struct Footprint {
        enum class Shape { Box, Ring, Disc } shape = Shape::Box;
        Box box;             // everything the operation may touch
        QPointF centre;      // Ring: the circle's centre
        double inner = 0;    // Ring: nothing is painted closer to the centre than this
    };

    // A layer: what it shows, for which target, and its image. Made once and shared by
    // every replay whose frames end with the same operations on the same kind of target
    // (a form of identical clocks keeps one), never changed afterwards.
    struct Layer;

private:
    bool layerFits(std::span<const display::Op> body, const ReplayTarget& target) const;
    // The layer for a frame whose last operations are ops (the layer's) after prefix, on
    // target over clear: one already made if one fits, a new one otherwise.
    std::shared_ptr<const Layer> layerFor(std::span<const display::Op> ops, std::span<const display::Op> prefix,
                                          const display::Clear& clear, const ReplayTarget& target,
                                          QPaintDevice* device) const;

    void remember(std::span<const display::Op> prefix, const display::Clear& clear);

    // A hash of each operation of the last frame that did not fit a layer: enough to tell
    // how many of its last operations repeat, at a twelfth of a copy's size. A hash that
    // matches by chance costs at most a layer made in vain, never a pixel: the layer is
    // painted from the frame itself.
    std::vector<std::uint64_t> previous_;
    display::DisplayList paintedPrefix_;  // the operations painted before the layer last time
    display::Clear paintedClear_;
    bool painted_ = false;  // the last paint had a layer and left paintedPrefix_
    bool checked_ = false;  // the ops fit the layer as it is (changedRect() or the last paint found)
    std::shared_ptr<const Layer> layer_;
};

}  // namespace qthost
