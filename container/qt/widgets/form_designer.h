#pragma once
// Design mode for a form: its controls see ambient UserMode false, take no clicks, and the
// user moves them by dragging and resizes them by dragging their lower right corner.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

namespace qthost {

class FormWidget;
class ControlWidget;

class FormDesigner final : public QObject {
    Q_OBJECT
public:
    // Puts form in design mode and handles the mouse on its controls (also those added later)
    // until the designer goes; the form stays in design mode.
    explicit FormDesigner(FormWidget& form);

    // The corner that resizes, in pixels from the lower right.
    static constexpr int kGrip = 8;

signals:
    // A control was moved or resized (the form has changes to save).
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(ControlWidget* control);

    QPointer<FormWidget> form_;
    QObject* formObject_;  // the same form, compared by address even while it is being destroyed
    QPointer<ControlWidget> dragged_;
    bool resizing_ = false;
    QPoint grabbedAt_;  // in the form's coordinates
    QPoint startPos_;
    QSize startSize_;
};

}  // namespace qthost
