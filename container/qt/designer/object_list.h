#pragma once
// The object list: the content of the designer's "Objects" dock. One row for every item of
// the form, in stacking order (bottom first, as the document saves them), with its name and
// class, and a note for one that cannot be seen or clicked on the canvas: hidden (no size,
// or not shown), off the form, or partly off it. A row picked selects its item, so a control that lies beyond
// the form's edge can be found, selected and moved back with the arrows. The filter box
// above keeps the rows whose name or class contain its text (any case). The rows follow the
// form once a pass of the event loop, however many items one edit changed.

#include <QTimer>
#include <QWidget>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qthost {

class DesignForm;

class ObjectList final : public QWidget {
    Q_OBJECT
public:
    explicit ObjectList(DesignForm& form, QWidget* parent = nullptr);

    // The note of an item: empty, or hidden / off the form / partly off the form.
    static QString noteOf(const QWidget& item, const QRect& formRect);

    QLineEdit& filter() const { return *filter_; }
    QTreeWidget& tree() const { return *tree_; }
    // The names of the rows the filter leaves, in order.
    QStringList shownNames() const;

private:
    void rebuild();
    void applyFilter();
    void showSelection();
    void pickRows();

    DesignForm& form_;
    QLineEdit* filter_;
    QTreeWidget* tree_;
    QTimer rebuildLater_;
    bool updating_ = false;
};

}  // namespace qthost
