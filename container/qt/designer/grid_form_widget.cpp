/*
 * Paints the form's usual background and then a dot at each grid point within the area to be
 * redrawn. setGrid keeps the values that paintEvent reads.
 */
#include "container/qt/designer/grid_form_widget.h"

#include <QPaintEvent>
#include <QPainter>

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

void GridFormWidget::paintEvent(QPaintEvent* event)
{
    FormWidget::paintEvent(event);
    // A step of 0 would divide by zero below, and a step of 1 would cover the whole form.
    if (!visible_ || step_ < 2) return;
    QPainter painter(this);
    QColor dot = palette().color(QPalette::WindowText);
    dot.setAlpha(110);
    painter.setPen(dot);
    const QRect area = event->rect();
    QList<QPoint> points;
    // Rounds up to the first multiple of the step: top 13 with step 8 gives 16. Counting from the
    // form's origin keeps the dots in place in partial repaints.
    for (int y = (area.top() + step_ - 1) / step_ * step_; y <= area.bottom(); y += step_)
        for (int x = (area.left() + step_ - 1) / step_ * step_; x <= area.right(); x += step_)
            points.push_back(QPoint(x, y));
    painter.drawPoints(points.constData(), static_cast<int>(points.size()));
}

}  // namespace qthost
