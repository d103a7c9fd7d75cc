#pragma once
// The design canvas: the form in design mode inside a scroll area, and over it a transparent
// overlay that takes every mouse press, key and drop, so the controls beneath never see a
// click. On the overlay:
//   - click selects; Ctrl+ or Shift+click adds or removes; a rubber band from the empty
//     form selects what it touches; eight handles sit around each selected item (the first
//     selected, the reference of Align and Make Same Size, has filled ones);
//   - dragging moves the selection, dragging a handle resizes, both to the grid unless
//     snapping is off; arrows move the selection by one grid step, Shift+arrows resize it,
//     with Ctrl by one pixel;
//   - a class dropped from the toolbox, or picked there and drawn as a rectangle, places a
//     new control.
// Every change goes through the DesignEditor, so each is one step of undo.

#include <QPoint>
#include <QScrollArea>

namespace qthost {

class DesignEditor;
class DesignForm;
struct CatalogClass;

class DesignCanvas final : public QScrollArea {
    Q_OBJECT
public:
    explicit DesignCanvas(DesignEditor& editor, QWidget* parent = nullptr);
    ~DesignCanvas() override;

    // The grid: dots every gridStep() pixels; snapping moves and resizes to them.
    int gridStep() const;
    void setGridVisible(bool visible);
    bool gridVisible() const;
    void setSnapToGrid(bool snap);
    bool snapToGrid() const { return snap_; }

    // Tab-order mode: each control shows its place in the tab order; a click on one, or
    // Return or Space on the selected one, gives it the next place from the first. Tab
    // still goes from control to control; Escape ends the mode.
    void setTabOrderMode(bool on);
    bool tabOrderMode() const { return tabOrderMode_; }

    // The class the next rectangle drawn on the form places; null for the pointer.
    void setPickedClass(const CatalogClass* cls);

    // Where the mouse, the keys and the drops over the form go.
    QWidget& overlay() const;
    // A point of the form at 100 % in the overlay's coordinates, at the form's zoom.
    QPoint toOverlay(QPoint formPoint) const;

    // Tells where the first selected control is and how large (geometryShown); the canvas
    // does so itself while the selection moves or changes size.
    void showGeometry();
    QString lastGeometry() const { return lastGeometry_; }

    // Shows the form at zoom (DesignForm::setZoom), the point of the form at anchor (a
    // point of the viewport) staying where it is when the form is large enough to scroll.
    void setZoom(double zoom, QPoint anchor);
    void setZoom(double zoom) { setZoom(zoom, viewport()->rect().center()); }

    // Blank margin around the form, in pixels.
    static constexpr int kMargin = 12;

signals:
    // A picked class was drawn on the form (the toolbox goes back to the pointer).
    void placed();
    // Placing a control failed; message says why.
    void failed(const QString& message);
    // Tab-order mode began or ended.
    void tabOrderModeChanged(bool on);
    // The selection's position and size, for the status bar.
    void geometryShown(const QString& text);
    // Ctrl+wheel: step zoom steps in (positive) or out, about the point at (of the viewport).
    void zoomStepped(int step, QPoint at);
    // An item was double-clicked.
    void itemActivated(QWidget* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Overlay;
    friend class Overlay;

    void layOut();
    void assignTabPlace(QWidget* item);

    DesignEditor& editor_;
    DesignForm& form_;
    QWidget* area_;
    Overlay* overlay_;
    QString pickedProgId_;  // empty for the pointer
    QString pickedName_;
    bool snap_ = true;
    bool tabOrderMode_ = false;
    int nextTabPlace_ = 0;
    QString lastGeometry_;
    int wheelTurn_ = 0;
};

}  // namespace qthost
