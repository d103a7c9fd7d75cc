/*
 * Shows the form's items as rows of a tree and keeps the selection in step both ways. Row i stands
 * for form_.items()[i], and everything here relies on that match. A change of the items starts a
 * timer that runs rebuild(), which then applies the filter and the selection again. A pick by the
 * user goes through pickRows() to the form, and the form's own changes come back through
 * showSelection(). While updating_ is set, selection signals from the tree are ignored as the
 * list's own work.
 */
#include "container/qt/designer/object_list.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "container/qt/designer/design_form.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/designer/placeholder_widget.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {
namespace {

// The values are the tree's column numbers, so their order must be that of the header labels.
enum Column { kName, kClass, kNote };

QString classOf(const QWidget& item)
{
    if (auto* control = qobject_cast<const ControlWidget*>(&item)) return control->className();
    if (auto* placeholder = qobject_cast<const PlaceholderWidget*>(&item)) return placeholder->classId();
    return {};
}

}  // namespace

ObjectList::ObjectList(DesignForm& form, QWidget* parent)
    : QWidget(parent), form_(form), filter_(new QLineEdit(this)), tree_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("objectList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    filter_->setObjectName(QStringLiteral("objectFilter"));
    filter_->setPlaceholderText(tr("Filter by name or class"));
    filter_->setClearButtonEnabled(true);
    tree_->setObjectName(QStringLiteral("objectTree"));
    tree_->setRootIsDecorated(false);
    tree_->setHeaderLabels({tr("Name"), tr("Class"), tr("Note")});
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(filter_);
    layout->addWidget(tree_);

    connect(filter_, &QLineEdit::textChanged, this, &ObjectList::applyFilter);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &ObjectList::pickRows);
    // With an interval of 0 the timer fires once control is back in the event loop, and starting
    // it again while it waits only restarts it. A burst of itemsChanged signals thus costs one
    // rebuild.
    rebuildLater_.setSingleShot(true);
    rebuildLater_.setInterval(0);
    connect(&rebuildLater_, &QTimer::timeout, this, &ObjectList::rebuild);
    connect(&form_, &DesignForm::itemsChanged, &rebuildLater_, qOverload<>(&QTimer::start));
    // While a rebuild is waiting, the rows may not match the items. Nothing is lost by skipping,
    // because rebuild() ends with showSelection().
    connect(&form_, &DesignForm::selectionChanged, this, [this] {
        if (!rebuildLater_.isActive()) showSelection();
    });
    rebuild();
}

QString ObjectList::noteOf(const QWidget& item, const QRect& formRect)
{
    const QRect at = item.geometry();
    // The first test that holds gives the note. isHidden() looks at the item's own state, so an
    // item is not noted just because the window around it is not on screen.
    if (at.isEmpty() || item.isHidden()) return tr("hidden");
    if (!formRect.intersects(at)) return tr("off the form");
    if (!formRect.contains(at)) return tr("partly off the form");
    return {};
}

QStringList ObjectList::shownNames() const
{
    QStringList names;
    for (int row = 0; row < tree_->topLevelItemCount(); ++row)
        if (!tree_->topLevelItem(row)->isHidden()) names << tree_->topLevelItem(row)->text(kName);
    return names;
}

void ObjectList::rebuild()
{
    // The rows are written over in place, so that an edit that moves or renames controls
    // costs a look at each row rather than a new list (a text set to what it is changes
    // nothing in the view).
    updating_ = true;
    const QRect formRect(QPoint(), form_.widget().size());
    const QList<QWidget*> items = form_.items();
    while (tree_->topLevelItemCount() > items.size()) delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
    for (int index = 0; index < items.size(); ++index) {
        QWidget* item = items[index];
        // Surplus rows were cut from the end above. A missing row is made with the tree as parent,
        // which appends it, so it lands at this index.
        QTreeWidgetItem* row = index < tree_->topLevelItemCount() ? tree_->topLevelItem(index) : new QTreeWidgetItem(tree_);
        row->setText(kName, item->objectName());
        row->setText(kClass, classOf(*item));
        row->setText(kNote, noteOf(*item, formRect));
        const bool noted = !row->text(kNote).isEmpty();
        // The three cells are always set together, so the font of the name cell tells the state of
        // the whole row, and fonts are touched only when the note comes or goes.
        if (row->font(kName).italic() != noted) {
            QFont font = row->font(kName);
            font.setItalic(noted);
            for (int column : {kName, kClass, kNote}) row->setFont(column, font);
        }
    }
    updating_ = false;
    // The hidden flag belongs to the row, not to the item, so after the texts were written over it
    // may be out of date.
    applyFilter();
    showSelection();
}

void ObjectList::applyFilter()
{
    const QString text = filter_->text().trimmed();
    for (int row = 0; row < tree_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = tree_->topLevelItem(row);
        // A row is hidden rather than removed, so that its index still leads to its item. An empty
        // filter shows every row.
        item->setHidden(!text.isEmpty() && !item->text(kName).contains(text, Qt::CaseInsensitive) &&
                        !item->text(kClass).contains(text, Qt::CaseInsensitive));
    }
}

void ObjectList::showSelection()
{
    // One selection of runs of rows, so that the view hears of it once, not once per row.
    updating_ = true;
    const QList<QWidget*> items = form_.items();
    const QAbstractItemModel* model = tree_->model();
    const int rows = std::min<int>(tree_->topLevelItemCount(), static_cast<int>(items.size()));
    const int lastColumn = model->columnCount() - 1;
    QItemSelection selection;
    int runStart = -1;
    // Closes the open run, if there is one, at lastRow. With rows 0, 1 and 3 of five selected, row
    // 2 closes the run 0 to 1 and row 4 closes the run 3 to 3.
    auto endRun = [&](int lastRow) {
        if (runStart >= 0) selection.select(model->index(runStart, 0), model->index(lastRow, lastColumn));
        runStart = -1;
    };
    for (int row = 0; row < rows; ++row) {
        if (!form_.isSelected(items[row])) endRun(row - 1);
        else if (runStart < 0) runStart = row;
    }
    // A run that reaches the last row has no unselected row after it to close it.
    endRun(rows - 1);
    // Replaces the old selection in one step. The signal this raises reaches pickRows() while
    // updating_ is still set, so it is not sent back to the form as a pick.
    tree_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    updating_ = false;
}

void ObjectList::pickRows()
{
    if (updating_) return;
    const QList<QWidget*> items = form_.items();
    QList<QWidget*> picked;
    // The row the user clicked last is the reference, as on the canvas.
    QTreeWidgetItem* current = tree_->currentItem();
    for (int row = 0; row < tree_->topLevelItemCount() && row < items.size(); ++row)
        if (tree_->topLevelItem(row)->isSelected()) {
            // The current row goes to the front and the others keep the stacking order: with rows
            // 1, 2 and 4 selected and 4 current, the form gets 4, 1, 2.
            if (tree_->topLevelItem(row) == current) picked.prepend(items[row]);
            else picked.push_back(items[row]);
        }
    form_.select(picked);
}

}  // namespace qthost
