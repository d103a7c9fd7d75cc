#include "container/qt/services/direct_paint.h"

#include <QPaintEngine>
#include <cmath>

namespace qthost {

std::optional<DirectPaint> DirectPaint::of(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return std::nullopt;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() || toDevice.m11() <= 0)
        return std::nullopt;

    DirectPaint target;
    target.image = image;
    target.bits = const_cast<uchar*>(image->constBits());  // no detach: where the engine paints
    target.stride = image->bytesPerLine();
    target.scale = toDevice.m11();
    const bool wholeOffset = toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy());
    target.offset = wholeOffset ? QPoint(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy())) : QPoint();
    target.shift = wholeOffset ? QPointF() : QPointF(toDevice.dx(), toDevice.dy());
    // The system clip and the painter's, as rectangles without QRegion's arithmetic when
    // each is one rectangle (as in a widget's paint of one rectangle at a time).
    const QRegion system = engine->systemClip();
    const QRegion own = painter.hasClipping() ? toDevice.map(painter.clipRegion()) : QRegion();
    if (system.rectCount() <= 1 && own.rectCount() <= 1) {
        QRect rect = image->rect();
        if (!system.isEmpty()) rect &= system.boundingRect();
        if (painter.hasClipping()) rect &= own.boundingRect();
        if (!rect.isEmpty()) target.clip.push_back(rect.translated(-target.offset));
        return target;
    }
    QRegion clip = system.isEmpty() ? QRegion(image->rect()) : system & image->rect();
    if (painter.hasClipping()) clip &= own;
    for (const QRect& rect : clip) target.clip.push_back(rect.translated(-target.offset));
    return target;
}

}  // namespace qthost
