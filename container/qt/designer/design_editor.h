#pragma once
// Every edit of the designed form, each one step on the undo stack: placing controls from
// the toolbox, moving and resizing them, arranging and restacking, delete, cut, copy, paste,
// duplicate, rename, and the property sheet's edits. The canvas (mouse and keys) and the
// window's actions both come here.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "container/document/form_document.h"
#include "container/qt/designer/arrange.h"
#include "container/qt/designer/property_sheet.h"

class QUndoStack;

namespace qthost {

class ControlWidget;
class DesignForm;

class DesignEditor final : public QObject, public PropertyEditSink {
    Q_OBJECT
public:
    DesignEditor(DesignForm& form, QUndoStack& undoStack, QObject* parent = nullptr);

    DesignForm& form() const { return form_; }
    QUndoStack& undoStack() const { return undoStack_; }
    // How far a pasted control moves off one that sits at the same place, in pixels.
    void setPasteOffset(int pixels) { pasteOffset_ = pixels; }

    // Where a new control goes: at the rectangle given (moved inside the form when it would
    // lie mostly outside), or at the first free spot of the form, row by row on the grid.
    enum class Where { AsGiven, FreeSpot };
    // A new control of progId named baseName1, baseName2 ... at rect in the form's pixels
    // (an empty size keeps the control's design size), selected. Null with error.
    ControlWidget* place(const QString& progId, const QString& baseName, const QRect& rect,
                         QString* error, Where where = Where::AsGiven);
    // The grid step free spots are looked for on, in pixels.
    void setGridStep(int pixels) { gridStep_ = pixels; }

    // --- geometry ------------------------------------------------------------------------
    void moveSelection(QPoint by);
    void resizeSelection(QSize by);  // each side at least one pixel
    // Items that were moved or resized live (by the mouse) from these rectangles.
    void commitGeometry(const QString& text, const QList<QPair<QWidget*, QRect>>& before);
    // For two or more selected items, against the first selected.
    void arrange(Arrangement arrangement);
    // Puts item at place (0 first) of the form's tab order, the others keeping theirs.
    void setTabPlace(QWidget* item, int place);
    void bringToFront();
    void sendToBack();

    // --- editing -------------------------------------------------------------------------
    // Each returns false with error set when it cannot do what was asked; nothing changed.
    bool deleteSelection(QString* error = nullptr);
    bool copy(QString* error = nullptr);
    bool cut(QString* error = nullptr);
    bool canPaste() const;
    bool paste(QString* error = nullptr);
    bool duplicate(QString* error = nullptr);
    // Copies of the selection offset pixels from it (a Ctrl+drag), selected.
    bool copyBy(QPoint offset, QString* error = nullptr);
    bool rename(QWidget* item, const QString& name, QString* error = nullptr);

    // --- the property sheet's edits --------------------------------------------------------
    bool editControls(const QList<ControlWidget*>& targets, const QString& name,
                      const QVariant& value, QString* error) override;
    bool editForm(const QString& name, const QVariant& value, QString* error) override;
    bool editPlacement(const QList<ControlWidget*>& targets, const QString& name, const QVariant& value,
                       QString* error) override;
    QRect placementOf(const QWidget& item) const override;
    QSize formPixels(const QWidget& form) const override;
    double placementTwipsPerPixel(const QWidget& item) const override;

private:
    bool selectedEntries(std::vector<doc::ControlEntry>& entries, QString* error) const;
    // Puts entries on the form as one step: names made unique, moved off items at the
    // same place.
    void insertCopies(std::vector<doc::ControlEntry> entries, const QString& text);
    void pushGeometry(const QString& text, const QList<QRect>& after);
    QRect keptInside(QRect rect) const;
    QRect freeSpot(QSize size, const QWidget* except) const;

    DesignForm& form_;
    QUndoStack& undoStack_;
    int pasteOffset_ = 8;
    int gridStep_ = 8;
};

}  // namespace qthost
