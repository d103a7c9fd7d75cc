/*
 * Shows the form being designed in a scroll area, under a see-through overlay that takes the
 * mouse, the keys and the drops in place of the controls. A press chooses a gesture, moves carry
 * it on, and the release turns it into a selection or a call of the DesignEditor. Moving and
 * resizing change the form during the drag; the starting rectangles are kept so that the release
 * can commit the change or Escape can put them back. The canvas holds what outlasts a gesture: the
 * picked class, snapping, the tab order mode and the layout of form and overlay.
 */
#include "container/qt/designer/design_canvas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "container/qt/designer/design_editor.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/grid.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/designer/handles.h"
#include "container/qt/designer/toolbox.h"

namespace qthost {

// --- the overlay -----------------------------------------------------------------------------

class DesignCanvas::Overlay final : public QWidget {
public:
    Overlay(DesignCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
    {
        setObjectName(QStringLiteral("designOverlay"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, moves arrive only while a button is down, and the cursor could not
        // change over handles and controls.
        setMouseTracking(true);
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        if (QWidget* item = itemAt(event->position().toPoint() - origin())) emit canvas_.itemActivated(item);
    }
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab select the next and the previous control in tab order; Ctrl+Tab
    // and Ctrl+Shift+Tab leave the canvas.
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Copy: a Ctrl+drag of a control, which puts copies of the selection where it ends; a
    // Ctrl+press that ends without a drag adds the control to the selection or takes it out.
    enum class Gesture { None, Move, Resize, RubberBand, Draw, Copy };

    DesignForm& form() const { return canvas_.form_; }
    QPoint origin() const { return canvas_.form_.widget().pos(); }
    // A point of the overlay on the form at 100 %, and a rectangle of the form at 100 % on
    // the overlay: the gestures count in the form's pixels at 100 %, whatever the zoom.
    QPoint toForm(QPoint point) const { return form().fromShown(point - origin()); }
    QRect onOverlay(const QRect& formRect) const { return form().shown(formRect).translated(origin()); }
    // Step 0 stands for snapping switched off; the step goes to snapToGrid() and to resizedRect()
    // alike.
    int snapStep() const { return canvas_.snap_ ? canvas_.gridStep() : 0; }
    QPoint snapped(QPoint formPoint) const
    {
        return {qthost::snapToGrid(formPoint.x(), snapStep()), qthost::snapToGrid(formPoint.y(), snapStep())};
    }
    // The topmost item under a point of the form, or null.
    QWidget* itemAt(QPoint formPoint) const;
    // A handle of a selected item under a point of the overlay.
    std::pair<QWidget*, Handle> handleAt(QPoint point) const;
    // The rectangle between the two corners, whichever way the mouse went: from (50, 40) to (20,
    // 60) it is 30 by 20 at (20, 40). A press without movement gives a size of 0 by 0.
    QRect band() const
    {
        return QRect(QPoint(std::min(start_.x(), current_.x()), std::min(start_.y(), current_.y())),
                     QSize(std::abs(current_.x() - start_.x()), std::abs(current_.y() - start_.y())));
    }
    void updateCursor(QPoint point);
    void place(const QString& progId, const QString& name, QRect formRect);
    void cancelGesture();

    DesignCanvas& canvas_;
    Gesture gesture_ = Gesture::None;
    QPoint start_;    // where the gesture began, on the form at 100 %
    QPoint current_;  // where the mouse is now
    Handle handle_ = Handle::None;
    QPoint copyOffset() const;  // where a Ctrl+drag puts the copies, from the originals
    // In pixels of the form at 100 %, across and down added together.
    static constexpr int kDragDistance = 4;

    // Turns null if the control is deleted during the gesture, so the steps that use it test it
    // first.
    QPointer<QWidget> grabbed_;
    QList<QPair<QWidget*, QRect>> before_;  // the rectangles the gesture started from
    // The selection a rubber band adds to; empty unless Ctrl or Shift was held at the press.
    QList<QWidget*> selectedAtPress_;
};

QWidget* DesignCanvas::Overlay::itemAt(QPoint formPoint) const
{
    QList<QWidget*> items = form().items();
    // From the last item to the first, so that where two overlap the later one is found.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (form().rectOf(*it).contains(formPoint)) return *it;
    return nullptr;
}

std::pair<QWidget*, Handle> DesignCanvas::Overlay::handleAt(QPoint point) const
{
    QList<QWidget*> selected = form().selection();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // Compared in the overlay's pixels, as paintEvent() draws the handles, so a handle is as
        // large to the mouse as it looks at any zoom.
        Handle handle = qthost::handleAt(onOverlay(form().rectOf(*it)), point);
        if (handle != Handle::None) return {*it, handle};
    }
    return {nullptr, Handle::None};
}

// Looks for a picked class, a handle and an item in the order mousePressEvent() does, so that the
// cursor fits what a plain press would start.
void DesignCanvas::Overlay::updateCursor(QPoint point)
{
    if (!canvas_.pickedProgId_.isEmpty()) {
        setCursor(Qt::CrossCursor);
        return;
    }
    auto [item, handle] = handleAt(point);
    if (handle != Handle::None) setCursor(handleCursor(handle));
    else if (itemAt(toForm(point))) setCursor(Qt::SizeAllCursor);
    else setCursor(Qt::ArrowCursor);
}

void DesignCanvas::Overlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QList<QWidget*> selected = form().selection();
    for (qsizetype i = 0; i < selected.size(); ++i) {
        QRect r = onOverlay(form().rectOf(selected[i]));
        painter.setPen(QPen(highlight, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // One pixel outside the control on every side: for a control covering pixels 10 to 29 the
        // outline runs along 9 and 30.
        painter.drawRect(r.adjusted(-1, -1, 0, 0));
        painter.setPen(highlight);
        // Filled handles mark the first control selected, the one the others are arranged against.
        painter.setBrush(i == 0 ? QBrush(highlight) : QBrush(palette().color(QPalette::Base)));
        for (const QRect& h : handleRects(r)) painter.drawRect(h.adjusted(0, 0, -1, -1));
    }
    if (canvas_.tabOrderMode_) {
        // Each control's place in the tab order, from 1, in a badge at its corner.
        const QList<QWidget*> order = form().tabOrder();
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QString number = QString::number(i + 1);
            QRect badge = painter.fontMetrics().boundingRect(number).adjusted(-4, -2, 4, 2);
            badge.moveTopLeft(onOverlay(form().rectOf(order[i])).topLeft() + QPoint(2, 2));
            // Places already given in this round are blue and the rest grey: with nextTabPlace_ at
            // 2, the badges 1 and 2 are blue.
            const bool assigned = i < canvas_.nextTabPlace_;
            painter.setPen(Qt::NoPen);
            painter.setBrush(assigned ? QColor(0x20, 0x60, 0xC0) : QColor(0x80, 0x80, 0x80));
            painter.drawRect(badge);
            painter.setPen(Qt::white);
            painter.drawText(badge, Qt::AlignCenter, number);
        }
    }
    // Nothing is drawn below the drag distance, since the release would then count as a Ctrl+click
    // and copy nothing.
    if (gesture_ == Gesture::Copy && copyOffset().manhattanLength() >= kDragDistance) {
        painter.setPen(QPen(highlight, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        QList<QWidget*> copied = selected;
        // The release adds the grabbed control to the selection before copying, so its outline
        // belongs in the preview too.
        if (!copied.contains(grabbed_.data())) copied << grabbed_.data();
        for (QWidget* item : copied)
            if (item) painter.drawRect(onOverlay(form().rectOf(item).translated(copyOffset())).adjusted(0, 0, -1, -1));
    }
    if (gesture_ == Gesture::RubberBand || gesture_ == Gesture::Draw) {
        QColor fill = highlight;
        fill.setAlpha(gesture_ == Gesture::RubberBand ? 40 : 20);
        painter.setPen(QPen(highlight, 1, Qt::DashLine));
        painter.setBrush(fill);
        painter.drawRect(onOverlay(band()).adjusted(0, 0, -1, -1));
    }
}

// The cases exclude one another and their order matters: the right button, the tab order mode, a
// picked class, a handle, the empty ground, Ctrl, Shift, and last a plain press on a control.
// Cases that finish at once leave gesture_ at None, so the moves that follow only update the
// cursor.
void DesignCanvas::Overlay::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const QPoint formPoint = toForm(at);
    const bool additive = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    gesture_ = Gesture::None;
    before_.clear();
    if (event->button() == Qt::RightButton) {
        // The context menu acts on what is under the mouse.
        QWidget* item = itemAt(formPoint);
        if (item && !form().isSelected(item)) form().select({item});
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (canvas_.tabOrderMode_) {
        if (QWidget* item = itemAt(formPoint)) {
            form().select({item});
            canvas_.assignTabPlace(item);
        }
        return;
    }
    start_ = current_ = formPoint;
    if (!canvas_.pickedProgId_.isEmpty()) {
        gesture_ = Gesture::Draw;
        // The first corner is put on the grid here and the second by each move, so both ends of a
        // drawn rectangle are snapped.
        start_ = current_ = snapped(formPoint);
        return;
    }
    // Handles come before items, so a selected control can be resized even where another one
    // covers its handle. With Ctrl or Shift the press is about the selection or a copy, and
    // handles are passed over.
    if (auto [item, handle] = handleAt(at); item && !additive) {
        gesture_ = Gesture::Resize;
        handle_ = handle;
        grabbed_ = item;
        before_ = {{item, form().rectOf(item)}};
        return;
    }
    QWidget* item = itemAt(formPoint);
    if (!item) {
        gesture_ = Gesture::RubberBand;
        selectedAtPress_ = additive ? form().selection() : QList<QWidget*>();
        if (!additive) form().select({});
        return;
    }
    // Whether Ctrl means a copy or a change of the selection is known only at the release, so
    // nothing is selected yet. Shift, below, changes the selection at once.
    if (event->modifiers() & Qt::ControlModifier) {
        gesture_ = Gesture::Copy;
        grabbed_ = item;
        return;
    }
    if (additive) {
        QList<QWidget*> selection = form().selection();
        if (selection.contains(item)) selection.removeAll(item);
        else selection.push_back(item);
        form().select(selection);
        return;
    }
    // A control that is already selected keeps the whole selection, so that the group can be
    // dragged; if nothing moves, the release narrows it to this control.
    if (!form().isSelected(item)) form().select({item});
    gesture_ = Gesture::Move;
    grabbed_ = item;
    for (QWidget* selected : form().selection()) before_.push_back({selected, form().rectOf(selected)});
}

void DesignCanvas::Overlay::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (gesture_ == Gesture::None) {
        updateCursor(at);
        return;
    }
    current_ = toForm(at);
    const QPoint delta = current_ - start_;
    switch (gesture_) {
    case Gesture::Move: {
        if (!grabbed_) return;
        // The grabbed item snaps to the grid; the others keep their distance to it.
        QRect grabbedFrom;
        for (const auto& [item, rect] : before_)
            if (item == grabbed_) grabbedFrom = rect;
        // One offset for the whole group. If the grabbed control began at x = 10 and its new place
        // 17 snaps to 16, the offset is 6, and a control that began at 33 goes to 39. It is worked
        // out from the starting rectangles each time, so rounding does not add up over many moves.
        QPoint offset = snapped(grabbedFrom.topLeft() + delta) - grabbedFrom.topLeft();
        for (const auto& [item, rect] : before_) form().setGeometryOf(item, rect.translated(offset));
        break;
    }
    case Gesture::Resize:
        // Also from the starting rectangle, with the whole movement since the press.
        if (grabbed_) form().setGeometryOf(grabbed_, resizedRect(before_.front().second, handle_, delta, snapStep()));
        break;
    case Gesture::Draw:
        current_ = snapped(current_);
        update();
        break;
    case Gesture::RubberBand:
    case Gesture::Copy:
        update();
        break;
    case Gesture::None:
        break;
    }
    canvas_.showGeometry();
}

void DesignCanvas::Overlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Ends the gesture before anything is called, so that code run from here, such as a slot of
    // failed(), finds none under way.
    Gesture gesture = std::exchange(gesture_, Gesture::None);
    switch (gesture) {
    case Gesture::Move:
        if (grabbed_ && form().selection().size() > 1 &&
            std::all_of(before_.begin(), before_.end(), [this](const auto& was) { return form().rectOf(was.first) == was.second; }))
            form().select({grabbed_});  // a click on one of several selected: that one alone
        else
            canvas_.editor_.commitGeometry(QCoreApplication::translate("qthost::DesignCanvas", "Move"), before_);
        break;
    case Gesture::Resize:
        // The form already has the new rectangles; the editor is given the old ones.
        canvas_.editor_.commitGeometry(QCoreApplication::translate("qthost::DesignCanvas", "Resize"), before_);
        break;
    case Gesture::Copy: {
        if (!grabbed_) break;
        const QPoint offset = copyOffset();
        if (offset.manhattanLength() < kDragDistance) {
            // A Ctrl+click: the control joins the selection or leaves it.
            QList<QWidget*> selection = form().selection();
            if (selection.contains(grabbed_)) selection.removeAll(grabbed_);
            else selection.push_back(grabbed_);
            form().select(selection);
        } else {
            // copyBy() gets only an offset, so the grabbed control has to be in the selection
            // beforehand.
            if (!form().isSelected(grabbed_)) form().select(form().selection() << grabbed_);
            QString error;
            if (!canvas_.editor_.copyBy(offset, &error)) emit canvas_.failed(error);
        }
        update();
        break;
    }
    case Gesture::RubberBand: {
        QRect touched = band();
        // Touching the band is enough to be selected. The earlier selection comes first in the
        // list, so its first control remains the reference.
        QList<QWidget*> selection = selectedAtPress_;
        for (QWidget* item : form().items())
            if (form().rectOf(item).intersects(touched) && !selection.contains(item)) selection.push_back(item);
        form().select(selection);
        update();
        break;
    }
    case Gesture::Draw: {
        // Both sides must be under 4 to count as a click; a rectangle of 30 by 2 is passed on as
        // drawn. QSize() is an invalid size, which tells "no size given" from a real one.
        QRect rect = band();
        // A click without a rectangle places the control at its design size.
        if (rect.width() < 4 && rect.height() < 4) rect = QRect(rect.topLeft(), QSize());
        place(canvas_.pickedProgId_, canvas_.pickedName_, rect);
        update();
        break;
    }
    case Gesture::None:
        break;
    }
    before_.clear();
    grabbed_ = nullptr;
    updateCursor(event->position().toPoint());
}

// The grabbed control's corner is what snaps, as in a move, and the other copies keep their
// distance to it. Zero when nothing is grabbed.
QPoint DesignCanvas::Overlay::copyOffset() const
{
    if (!grabbed_) return {};
    const QPoint from = form().rectOf(grabbed_).topLeft();
    return snapped(from + (current_ - start_)) - from;
}

bool DesignCanvas::Overlay::focusNextPrevChild(bool next)
{
    const QList<QWidget*> order = form().tabOrder();
    // Returning true, even with no controls, tells Qt that the key is dealt with, so the focus
    // stays on the overlay.
    if (order.isEmpty()) return true;
    const QList<QWidget*> selection = form().selection();
    qsizetype at = selection.isEmpty() ? -1 : order.indexOf(selection.front());
    if (at < 0) at = next ? order.size() - 1 : 0;  // from nothing, to the first or the last
    // Going back adds size - 1 instead of subtracting 1, which keeps the value from falling below
    // zero: with three controls, back from 0 is (0 + 2) % 3 = 2. With nothing selected, forward
    // starts at 2 and gives (2 + 1) % 3 = 0, the first.
    const qsizetype to = (at + (next ? 1 : order.size() - 1)) % order.size();
    form().select({order[to]});
    canvas_.showGeometry();
    return true;
}

void DesignCanvas::Overlay::cancelGesture()
{
    // Only a move or a resize has rectangles to put back; for the other gestures the list is
    // empty. The button's release still follows, finds Gesture::None and commits nothing.
    for (const auto& [item, rect] : before_) form().setGeometryOf(item, rect);
    before_.clear();
    gesture_ = Gesture::None;
    update();
}

void DesignCanvas::Overlay::keyPressEvent(QKeyEvent* event)
{
    struct Arrow {
        int key;
        QPoint direction;
    };
    static constexpr Arrow kArrows[] = {
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    for (const Arrow& arrow : kArrows) {
        if (event->key() != arrow.key) continue;
        // Ctrl gives steps of one pixel; otherwise a step is one of the grid, and at least 1 so
        // that the keys work with a grid step of 0.
        const int step = event->modifiers() & Qt::ControlModifier ? 1 : std::max(1, canvas_.gridStep());
        const QPoint by = arrow.direction * step;
        // With Shift the direction becomes a change of size: Right widens, Left narrows, Down
        // makes taller and Up shorter.
        if (event->modifiers() & Qt::ShiftModifier) canvas_.editor_.resizeSelection(QSize(by.x(), by.y()));
        else canvas_.editor_.moveSelection(by);
        canvas_.showGeometry();
        event->accept();
        return;
    }
    // The call names QWidget's own version, because the override would select another control
    // instead of moving the focus.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // With Ctrl (which Qt leaves to the widget): out of the canvas, to the next part.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    // The keyboard's counterpart of a click in this mode: Tab chooses the control and Enter or
    // Space gives it the next place.
    if (canvas_.tabOrderMode_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                                  event->key() == Qt::Key_Space)) {
        if (!form().selection().isEmpty()) canvas_.assignTabPlace(form().selection().front());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Each press of Escape leaves one thing only, in this order: the tab order mode, the
        // gesture, the picked class, the selection. For the picked class placed() is emitted
        // although nothing was placed, so a slot must not take the signal as proof of a new
        // control.
        if (canvas_.tabOrderMode_) canvas_.setTabOrderMode(false);
        else if (gesture_ != Gesture::None) cancelGesture();
        else if (!canvas_.pickedProgId_.isEmpty()) emit canvas_.placed();
        else form().select({});
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DesignCanvas::Overlay::dragEnterEvent(QDragEnterEvent* event)
{
    // Null pointers, because here it only matters whether the data holds a class; dropEvent()
    // reads which one.
    if (Toolbox::classOf(event->mimeData(), nullptr, nullptr)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void DesignCanvas::Overlay::dragMoveEvent(QDragMoveEvent* event)
{
    if (Toolbox::classOf(event->mimeData(), nullptr, nullptr)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void DesignCanvas::Overlay::dropEvent(QDropEvent* event)
{
    QString progId, name;
    if (!Toolbox::classOf(event->mimeData(), &progId, &name)) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QPoint at = snapped(toForm(event->position().toPoint()));
    // A drop left of the form or above it is held at its edge. The empty QSize asks for the design
    // size, as a click does.
    place(progId, name, QRect(QPoint(std::max(0, at.x()), std::max(0, at.y())), QSize()));
}

void DesignCanvas::Overlay::place(const QString& progId, const QString& name, QRect formRect)
{
    QString error;
    if (canvas_.editor_.place(progId, name, formRect, &error)) emit canvas_.placed();
    else emit canvas_.failed(error);
    // After a drop the focus may still be elsewhere; with it here the arrow keys act on the
    // selection at once, whether placing worked or not.
    setFocus(Qt::OtherFocusReason);
}

// --- the canvas --------------------------------------------------------------------------------

DesignCanvas::DesignCanvas(DesignEditor& editor, QWidget* parent)
    : QScrollArea(parent), editor_(editor), form_(editor.form()), area_(new QWidget)
{
    setObjectName(QStringLiteral("designCanvas"));
    // The scroll area leaves the size of its contents alone; layOut() sets it.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    area_->setObjectName(QStringLiteral("designArea"));
    form_.widget().setParent(area_);
    form_.widget().move(kMargin, kMargin);
    // setParent() hides a widget, so it has to be shown again.
    form_.widget().show();
    overlay_ = new Overlay(*this, area_);
    setWidget(area_);
    connect(&form_, &DesignForm::itemsChanged, this, [this] {
        layOut();
        overlay_->update();
    });
    connect(&form_, &DesignForm::selectionChanged, overlay_, qOverload<>(&QWidget::update));
    layOut();
}

// The form's widget goes with the area; the DesignForm has closed its controls by then.
DesignCanvas::~DesignCanvas() = default;

int DesignCanvas::gridStep() const { return form_.widget().gridStep(); }

void DesignCanvas::setGridVisible(bool visible) { form_.widget().setGrid(gridStep(), visible); }

bool DesignCanvas::gridVisible() const { return form_.widget().gridVisible(); }

void DesignCanvas::setSnapToGrid(bool snap) { snap_ = snap; }

void DesignCanvas::setPickedClass(const CatalogClass* cls)
{
    // A null class or one that is not available picks nothing, and presses go on selecting and
    // moving.
    pickedProgId_ = cls && cls->available() ? cls->progId : QString();
    pickedName_ = cls ? cls->name : QString();
    overlay_->setCursor(pickedProgId_.isEmpty() ? Qt::ArrowCursor : Qt::CrossCursor);
}

QWidget& DesignCanvas::overlay() const { return *overlay_; }

void DesignCanvas::setTabOrderMode(bool on)
{
    // Setting the mode it already has must not start the numbering again or emit the signal.
    if (on == tabOrderMode_) return;
    tabOrderMode_ = on;
    nextTabPlace_ = 0;
    overlay_->update();
    emit tabOrderModeChanged(on);
}

void DesignCanvas::assignTabPlace(QWidget* item)
{
    editor_.setTabPlace(item, nextTabPlace_);
    // Stops at the number of controls: with three it goes 0, 1, 2, 3 and stays at 3, where every
    // badge is shown as assigned.
    nextTabPlace_ = std::min<int>(nextTabPlace_ + 1, static_cast<int>(form_.items().size()));
    overlay_->update();
}

QPoint DesignCanvas::toOverlay(QPoint formPoint) const
{
    // shown() converts rectangles, so the point travels as the corner of an empty one.
    return form_.shown(QRect(formPoint, QSize())).topLeft() + form_.widget().pos();
}

void DesignCanvas::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return QScrollArea::wheelEvent(event);
    // A notch (120) is a step; a fine wheel's small turns add up to one.
    wheelTurn_ += event->angleDelta().y();
    event->accept();
    // Takes whole steps out and keeps the rest, sign included, for the next event: three turns of
    // 50 make 150, which is one step with 30 left over.
    while (std::abs(wheelTurn_) >= QWheelEvent::DefaultDeltasPerStep) {
        const int step = wheelTurn_ > 0 ? 1 : -1;
        wheelTurn_ -= step * QWheelEvent::DefaultDeltasPerStep;
        emit zoomStepped(step, event->position().toPoint());  // the viewport's, as it passes them on
    }
}

void DesignCanvas::showGeometry()
{
    const QList<QWidget*> selection = form_.selection();
    // With nothing selected no text is sent, so whatever was shown last stays.
    if (selection.isEmpty()) return;
    const double tpp = form_.twipsPerPixel();
    const QRect r = form_.rectOf(selection.front());
    // With 15 twips to a pixel, for example, 8 pixels are shown as 120.
    auto twips = [tpp](int pixels) { return qRound(pixels * tpp); };
    QString text = tr("%1: left %2, top %3, width %4, height %5 twips (%6, %7, %8 x %9 pixels)")
                       .arg(selection.front()->objectName())
                       .arg(twips(r.x())).arg(twips(r.y())).arg(twips(r.width())).arg(twips(r.height()))
                       .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (selection.size() > 1) text += tr(", %n more selected", nullptr, static_cast<int>(selection.size() - 1));
    lastGeometry_ = text;
    emit geometryShown(text);
}

// Zooms about anchor, a point of the viewport, so that the spot of the form under it stays there.
// With the form at 20, no scrolling and an anchor at 100, the spot is 80 into the form at zoom 1;
// at zoom 2 it lies at 160 + 20 = 180, so the bar is set to 80. The bars hold values within their
// range, so near an edge the spot can shift.
void DesignCanvas::setZoom(double zoom, QPoint anchor)
{
    // Measured before the zoom changes, because it depends on the old scroll position and the old
    // factor.
    const QPointF shownBefore = QPointF(area_->mapFrom(viewport(), anchor) - form_.widget().pos());
    const QPointF onForm = shownBefore / form_.zoom();
    form_.setZoom(zoom);  // the area takes the new size at once, and the scroll bars their ranges
    const QPointF shownNow = onForm * form_.zoom() + QPointF(form_.widget().pos());
    horizontalScrollBar()->setValue(qRound(shownNow.x() - anchor.x()));
    verticalScrollBar()->setValue(qRound(shownNow.y() - anchor.y()));
}

void DesignCanvas::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layOut();
}

void DesignCanvas::layOut()
{
    QSize needed = form_.widget().size() + QSize(2 * kMargin, 2 * kMargin);
    // Never smaller than the viewport, so that the overlay also covers the empty ground round a
    // small form and a rubber band can start there.
    area_->resize(needed.expandedTo(viewport()->size()));
    overlay_->setGeometry(area_->rect());
    // The overlay has to lie above the form's widget, or the controls would get the mouse
    // themselves.
    overlay_->raise();
}

}  // namespace qthost
