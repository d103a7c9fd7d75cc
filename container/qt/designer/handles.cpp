/*
 * Works out the eight resize handles around a rectangle: where they lie, which one is under a
 * point, which cursor it has and what rectangle a drag gives. All of it comes from one table that
 * says which edges a handle moves. The functions keep no state, so a drag passes its starting
 * rectangle each time.
 */
#include "container/qt/designer/handles.h"

#include <algorithm>

#include "container/qt/designer/grid.h"

namespace qthost {
namespace {

// Which edges each handle moves, and its cursor.
struct HandleRow {
    Handle handle;
    bool left, top, right, bottom;
    Qt::CursorShape cursor;
};

// The order here is also the order of the rectangles from handleRects, and handleAt relies on the
// two matching.
constexpr std::array<HandleRow, 8> kHandles{{
    {Handle::TopLeft, true, true, false, false, Qt::SizeFDiagCursor},
    {Handle::Top, false, true, false, false, Qt::SizeVerCursor},
    {Handle::TopRight, false, true, true, false, Qt::SizeBDiagCursor},
    {Handle::Right, false, false, true, false, Qt::SizeHorCursor},
    {Handle::BottomRight, false, false, true, true, Qt::SizeFDiagCursor},
    {Handle::Bottom, false, false, false, true, Qt::SizeVerCursor},
    {Handle::BottomLeft, true, false, false, true, Qt::SizeBDiagCursor},
    {Handle::Left, true, false, false, false, Qt::SizeHorCursor},
}};

const HandleRow* rowOf(Handle handle)
{
    for (const HandleRow& row : kHandles)
        if (row.handle == handle) return &row;
    // Handle::None has no row, so callers must allow for null.
    return nullptr;
}

// With left 10 and width 100, x is 10, 60 or 110.
QPoint anchorOf(const QRect& r, const HandleRow& row)
{
    // Left, middle or right by the edges the handle moves; the right and bottom edges are
    // the first pixel outside, where the handle centres.
    int x = row.left ? r.left() : row.right ? r.left() + r.width() : r.left() + r.width() / 2;
    int y = row.top ? r.top() : row.bottom ? r.top() + r.height() : r.top() + r.height() / 2;
    return {x, y};
}

}  // namespace

std::array<QRect, 8> handleRects(const QRect& rect)
{
    std::array<QRect, 8> out;
    for (std::size_t i = 0; i < kHandles.size(); ++i) {
        QPoint at = anchorOf(rect, kHandles[i]);
        out[i] = QRect(at.x() - kHandleSize / 2, at.y() - kHandleSize / 2, kHandleSize, kHandleSize);
    }
    return out;
}

Handle handleAt(const QRect& rect, QPoint point)
{
    std::array<QRect, 8> rects = handleRects(rect);
    // On a small rectangle the handles overlap, and the first in table order wins.
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(point)) return kHandles[i].handle;
    return Handle::None;
}

QRect resizedRect(const QRect& start, Handle handle, QPoint delta, int step)
{
    const HandleRow* row = rowOf(handle);
    if (!row) return start;
    // Edges as coordinates, the right and bottom ones just outside the rectangle.
    int left = start.left(), top = start.top();
    // QRect::right() and bottom() would give one pixel less.
    int right = left + start.width(), bottom = top + start.height();
    // Snaps the edge, not the size: a right edge at 60 dragged by 5 with step 8 goes to 65 and
    // snaps to 64.
    auto moved = [step](int edge, int by) { return snapToGrid(edge + by, step); };
    // The opposite edge stays put and at least one pixel remains. With the right edge at 60, a
    // left edge dragged to 80 stops at 59, which may be off the grid because the limit comes after
    // snapping.
    if (row->left) left = std::min(moved(left, delta.x()), right - 1);
    if (row->right) right = std::max(moved(right, delta.x()), left + 1);
    if (row->top) top = std::min(moved(top, delta.y()), bottom - 1);
    if (row->bottom) bottom = std::max(moved(bottom, delta.y()), top + 1);
    return QRect(left, top, right - left, bottom - top);
}

Qt::CursorShape handleCursor(Handle handle)
{
    const HandleRow* row = rowOf(handle);
    return row ? row->cursor : Qt::ArrowCursor;
}

}  // namespace qthost
