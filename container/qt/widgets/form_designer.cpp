/*
 * Lets the mouse drag and resize a form's controls by filtering their events before the controls
 * see them. A press records the grabbed control, the point and the starting geometry; each move
 * works from that record, not from the previous move, and the release compares with it to decide
 * whether to emit changed().
 */
#include "container/qt/widgets/form_designer.h"

#include <QChildEvent>
#include <QMouseEvent>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"

namespace qthost {

FormDesigner::FormDesigner(FormWidget& form) : QObject(&form), form_(&form), formObject_(&form)
{
    form.setUserMode(false);
    form.installEventFilter(this);
    for (ControlWidget* control : form.controls()) watch(control);
}

void FormDesigner::watch(ControlWidget* control)
{
    control->installEventFilter(this);
    control->setCursor(Qt::SizeAllCursor);
    // With tracking on, moves arrive while no button is down, which the cursor change over the
    // corner depends on.
    control->setMouseTracking(true);
}

bool FormDesigner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == formObject_) {
        if (event->type() == QEvent::ChildAdded)
            if (auto control = qobject_cast<ControlWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(control);
        return false;
    }
    auto control = qobject_cast<ControlWidget*>(watched);
    // form_ turns null once the form is going, and mapTo() below needs a live form.
    if (!control || !form_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        QPoint at = mouse->position().toPoint();
        dragged_ = control;
        // Both edges must be near: on a control of 100 by 60 pixels the grip starts at x 92 and y
        // 52.
        resizing_ = at.x() >= control->width() - kGrip && at.y() >= control->height() - kGrip;
        // Kept in form coordinates because the control itself moves under the mouse during the
        // drag.
        grabbedAt_ = control->mapTo(form_, at);
        startPos_ = control->pos();
        startSize_ = control->size();
        control->raise();
        return true;
    }
    case QEvent::MouseMove: {
        auto mouse = static_cast<QMouseEvent*>(event);
        QPoint at = mouse->position().toPoint();
        if (!dragged_) {
            bool corner = at.x() >= control->width() - kGrip && at.y() >= control->height() - kGrip;
            control->setCursor(corner ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
            return true;
        }
        QPoint moved = control->mapTo(form_, at) - grabbedAt_;
        if (resizing_)
            dragged_->resize(std::max(1, startSize_.width() + moved.x()), std::max(1, startSize_.height() + moved.y()));
        else
            dragged_->move(startPos_ + moved);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A click without a net move leaves place and size equal to the start, so it emits
        // nothing.
        if (dragged_ && (dragged_->pos() != startPos_ || dragged_->size() != startSize_)) emit changed();
        dragged_ = nullptr;
        return true;
    case QEvent::MouseButtonDblClick:
        return true;  // a designer runs no handler of the control
    default:
        return false;
    }
}

}  // namespace qthost
