#pragma once
// Painting a display list with QPainter, antialiased, in logical pixels (QPainter scales
// them to the device pixel ratio).
//
// A control redraws everything at every tick, but most of the list is usually what it was
// the frame before: a clock's ticks, numbers and border follow its hands unchanged. The
// longest run at the end of the list that matches the previous frame is painted once into
// a transparent layer (a QPixmap at the device pixel ratio) and reused while the list keeps
// ending with it; only the operations before it are painted again.

#include <QPainter>
#include <QPalette>
#include <QPixmap>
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
    // cleared yet) and then ops.
    void paint(QPainter& painter, const display::DisplayList& ops,
               const display::Clear& background, const ReplayTarget& target);

    // Drops the layer (the size, the palette or the pixel ratio changed).
    void invalidate();

    // How many operations the layer holds now; 0 without one.
    std::size_t layerOps() const { return layerOps_.size(); }

    // The shortest run worth a layer.
    static constexpr std::size_t kMinLayerOps = 8;

private:
    bool layerFits(std::span<const display::Op> body, const ReplayTarget& target) const;
    void buildLayer(std::span<const display::Op> suffix, const ReplayTarget& target);

    display::DisplayList previous_;   // the last frame painted without the layer
    display::DisplayList layerOps_;   // what the layer shows
    QPixmap layer_;
    QSize layerSize_;
    qreal layerRatio_ = 0;
    double layerTwipsPerPixel_ = 0;
    qint64 layerPalette_ = 0;
};

}  // namespace qthost
