/*
 * Computes new rectangles from the first one in the list and leaves applying them to the caller.
 */
#include "container/qt/designer/arrange.h"

namespace qthost {

QList<QRect> arranged(const QList<QRect>& rects, Arrangement arrangement)
{
    if (rects.isEmpty()) return rects;
    const QRect reference = rects.front();
    QList<QRect> out;
    // r is a copy. The edge cases move it without resizing; SameSize keeps its top left corner.
    for (QRect r : rects) {
        switch (arrangement) {
        case Arrangement::AlignLeft: r.moveLeft(reference.left()); break;
        case Arrangement::AlignRight: r.moveRight(reference.right()); break;
        case Arrangement::AlignTop: r.moveTop(reference.top()); break;
        case Arrangement::AlignBottom: r.moveBottom(reference.bottom()); break;
        case Arrangement::SameSize: r.setSize(reference.size()); break;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace qthost
