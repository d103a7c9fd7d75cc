#pragma once
// The eight handles around a selected control, and what dragging one does to its rectangle.

#include <QPoint>
#include <QRect>
#include <Qt>
#include <array>

namespace qthost {

enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

inline constexpr int kHandleSize = 7;  // pixels, odd so that a handle centres on an edge

// The handle squares around rect, in the order of Handle from TopLeft.
std::array<QRect, 8> handleRects(const QRect& rect);

// The handle of rect under point, or None.
Handle handleAt(const QRect& rect, QPoint point);

// start after its handle was dragged by delta: the edges that handle holds move, to the
// nearest multiple of step when step > 0; the rectangle keeps at least one pixel each way.
QRect resizedRect(const QRect& start, Handle handle, QPoint delta, int step);

// The mouse cursor over a handle.
Qt::CursorShape handleCursor(Handle handle);

}  // namespace qthost
