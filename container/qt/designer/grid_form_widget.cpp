/*
 * Paints the design grid over the form's background and zooms the form by reporting a scaled
 * logical DPI. The grid step stays in pixels at 100 %, and paintEvent() multiplies by the scale
 * only when it places the dots.
 */
#include "container/qt/designer/grid_form_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "container/qt/designer/grid.h"

namespace qthost {

GridFormWidget::GridFormWidget(QWidget* parent) : FormWidget(parent), step_(kDefaultGridStep)
{
    // A form's own colour, whatever the background of what it sits in.
    setBackgroundRole(QPalette::Window);
}

void GridFormWidget::setGrid(int step, bool visible)
{
    if (step == step_ && visible == visible_) return;
    step_ = step;
    visible_ = visible;
    update();
}

void GridFormWidget::setViewScale(double scale)
{
    // Written as a negated test so that NaN is turned away too; scale <= 0 would let it through.
    if (!(scale > 0) || scale == scale_) return;
    scale_ = scale;
    update();
}

// The qualified call goes round the override below, so the zoom has no part in it: at 96 DPI it
// gives 1440 / 96 = 15 at every scale.
double GridFormWidget::baseTwipsPerPixel() const { return 1440.0 / QWidget::metric(PdmDpiX); }

int GridFormWidget::metric(PaintDeviceMetric metric) const
{
    const int value = FormWidget::metric(metric);
    if (scale_ == 1 || (metric != PdmDpiX && metric != PdmDpiY)) return value;
    return std::max(1, qRound(value * scale_));
}

void GridFormWidget::paintEvent(QPaintEvent* event)
{
    FormWidget::paintEvent(event);
    // A step of 0 would also keep the loops below from ever advancing.
    if (!visible_ || step_ < 2) return;
    QPainter painter(this);
    QColor dot = palette().color(QPalette::WindowText);
    dot.setAlpha(110);
    painter.setPen(dot);
    // The grid's points at 100 %, each where the zoom shows it (as the controls' corners).
    const QRect area = event->rect();
    // Example with step 8 and scale 1.5: for shown = 20, 20 / 1.5 / 8 is 1.67, rounded up to 2, so
    // the first point is 16, painted at 24.
    auto firstAtOrAfter = [&](int shown) { return static_cast<int>(std::ceil(shown / scale_ / step_)) * step_; };
    QList<QPoint> points;
    for (int y = firstAtOrAfter(area.top()); qRound(y * scale_) <= area.bottom(); y += step_)
        for (int x = firstAtOrAfter(area.left()); qRound(x * scale_) <= area.right(); x += step_)
            points.push_back(QPoint(qRound(x * scale_), qRound(y * scale_)));
    painter.drawPoints(points.constData(), static_cast<int>(points.size()));
}

}  // namespace qthost
