#pragma once
// ControlGroup: a run of a form's controls held under one transparent widget the size of the
// form, so that a large form in run mode keeps its repaints short.
//
// Before Qt repaints a widget it walks every sibling stacked above it (and does so again at
// each ancestor), so among a thousand controls that all sit on the form directly, each
// repaint walks five hundred of them on average, once per control per tick. FormWidget
// therefore puts the controls of a large form into groups of kControlsPerGroup, stacked in
// the order the controls were added: a repaint then walks one group's controls and the
// groups above it.
//
// A group must not change what the form looks like or how it takes the mouse: it paints
// nothing, its children keep their coordinates in the form (it lies at the form's origin,
// at the form's size), and its mask is the union of its shown controls' rectangles, so
// that elsewhere a click goes to whatever lies below and Qt sees the group clear of any
// repaint outside its controls. A hidden group (a form being loaded) works its mask out once,
// when it is shown, rather than at every control added, moved or resized.

#include <QWidget>

namespace qthost {

class ControlWidget;

class ControlGroup final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlsPerGroup = 128;

    explicit ControlGroup(QWidget* form);

    // The controls it holds, bottom first.
    QList<ControlWidget*> controls() const;
    bool isFull() const { return controls().size() >= kControlsPerGroup; }

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Works the mask out now when the group is shown, else at its next show.
    void maskChanged();
    void updateMask();

    // Between its show event and its hide event; Qt shows the children (and sends their
    // waiting moves and resizes) before the group's own show event.
    bool shown_ = false;
    bool maskStale_ = false;
};

}  // namespace qthost
