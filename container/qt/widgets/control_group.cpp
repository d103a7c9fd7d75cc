#include "container/qt/widgets/control_group.h"

#include <QChildEvent>
#include <QRegion>
#include <vector>

#include "container/qt/widgets/control_widget.h"

namespace qthost {

namespace {

// A control counts as shown unless it was hidden itself (its Visible property, hide()):
// the controls of a form that is not shown yet will be shown with it.
bool hiddenOnItsOwn(const QWidget& widget)
{
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

ControlGroup::ControlGroup(QWidget* form) : QWidget(form)
{
    setGeometry(QRect(QPoint(0, 0), form->size()));
    updateMask();
}

QList<ControlWidget*> ControlGroup::controls() const
{
    return findChildren<ControlWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void ControlGroup::childEvent(QChildEvent* event)
{
    // A child removed is no longer among children(), and may be half destroyed already.
    if (event->removed()) maskChanged();
    if (event->added() && event->child()->isWidgetType()) {
        event->child()->installEventFilter(this);
        maskChanged();
    }
    QWidget::childEvent(event);
}

bool ControlGroup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched->parent() == this) maskChanged();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ControlGroup::showEvent(QShowEvent* event)
{
    shown_ = true;
    if (maskStale_) updateMask();
    QWidget::showEvent(event);
}

void ControlGroup::hideEvent(QHideEvent* event)
{
    shown_ = false;
    QWidget::hideEvent(event);
}

void ControlGroup::maskChanged()
{
    if (shown_) updateMask();
    else maskStale_ = true;
}

void ControlGroup::updateMask()
{
    maskStale_ = false;
    // United in pairs, then pairs of pairs: each union costs as many rectangles as the two
    // regions hold, so this stays near K log K where one rectangle at a time is K squared.
    std::vector<QRegion> parts;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !hiddenOnItsOwn(*widget)) parts.emplace_back(widget->geometry());
    }
    for (std::size_t step = 1; step < parts.size(); step *= 2)
        for (std::size_t i = 0; i + step < parts.size(); i += 2 * step) parts[i] += parts[i + step];
    // An empty region would take the mask away and leave the group covering the whole form;
    // a pixel outside the group covers nothing.
    setMask(parts.empty() || parts.front().isEmpty() ? QRegion(-1, -1, 1, 1) : parts.front());
}

}  // namespace qthost
