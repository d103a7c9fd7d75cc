#include "container/qt/services/direct_paint.h"

#include <QPaintEngine>
#include <cmath>

namespace qthost {

namespace {

// The innermost HeldDirectPaint alive (painting runs on one thread).
const HeldDirectPaint* held = nullptr;

}  // namespace

HeldDirectPaint::HeldDirectPaint(QPainter& painter, const QRect* ownClip)
    : found_(DirectPaint::of(painter, ownClip)), outer_(held)
{
    painter_ = &painter;
    held = this;
}

HeldDirectPaint::~HeldDirectPaint() { held = outer_; }

std::optional<DirectPaint> DirectPaint::of(QPainter& painter, const QRect* ownClip)
{
    for (const HeldDirectPaint* scope = held; scope; scope = scope->outer_)
        if (scope->painter_ == &painter) return scope->found_;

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
    // The system clip's rectangles, each cut to the painter's clip when that is one
    // rectangle (as in a widget's paint of one rectangle at a time): no QRegion arithmetic.
    const QRegion system = engine->systemClip();
    QRect own = image->rect();
    QRegion ownRegion;
    const double scale = target.scale;
    if (ownClip && wholeOffset && scale == std::floor(scale)) {
        // A rectangle of whole logical pixels is one of whole device pixels.
        const int s = static_cast<int>(scale);
        own &= QRect(ownClip->topLeft() * s + target.offset, ownClip->size() * s);
    } else if (painter.hasClipping()) {
        ownRegion = toDevice.map(painter.clipRegion());
        if (ownRegion.rectCount() <= 1) own &= ownRegion.boundingRect();
    }
    auto add = [&](const QRect& rect) {
        if (!rect.isEmpty()) target.clip.push_back(rect.translated(-target.offset));
    };
    if (ownRegion.rectCount() > 1) {
        for (const QRect& rect : (system.isEmpty() ? QRegion(image->rect()) : system) & ownRegion) add(rect & own);
    } else if (system.isEmpty()) {
        add(own);
    } else {
        for (const QRect& rect : system) add(rect & own);
    }
    return target;
}

}  // namespace qthost
