#pragma once
// Twips (1440 to the inch) and the pixels of a widget, at its screen's logical DPI.

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace qthost {

inline double twipsPerPixel(const QWidget& widget) { return 1440.0 / widget.logicalDpiX(); }

inline QSizeF sizeInTwips(const QWidget& widget)
{
    double tpp = twipsPerPixel(widget);
    return {widget.width() * tpp, widget.height() * tpp};
}

// The nearest whole pixels for twips.
inline QSize toPixels(const QSizeF& twips, double twipsPerPixel)
{
    return {qRound(twips.width() / twipsPerPixel), qRound(twips.height() / twipsPerPixel)};
}
inline QPoint toPixels(const QPointF& twips, double twipsPerPixel)
{
    return {qRound(twips.x() / twipsPerPixel), qRound(twips.y() / twipsPerPixel)};
}

}  // namespace qthost
