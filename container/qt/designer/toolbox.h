#pragma once
// The toolbox dock's content: the pointer, then every control class with its toolbox picture
// and name. Drag a class onto the form to place a control of it, or click it and draw a
// rectangle on the form; or, from the keyboard, choose it and press Return or Insert to place
// one at a free spot of the form. An unavailable class is greyed out and says why in its
// tooltip.

#include <QListWidget>
#include <QString>
#include <vector>

#include "container/qt/widgets/class_catalog.h"

namespace qthost {

// What a class dragged from the toolbox carries: its ProgID, a line break, its name.
inline constexpr const char* kToolboxMimeType = "application/x-ctlhost-control-class";

// A class's toolbox picture (its 16 by 15 bitmap) as the toolbox shows it: at 32 by 30,
// drawn smoothly at every device pixel ratio.
QIcon toolboxIcon(const QImage& picture);

class Toolbox final : public QListWidget {
    Q_OBJECT
public:
    explicit Toolbox(QWidget* parent = nullptr);

    void setClasses(std::vector<CatalogClass> classes);
    const std::vector<CatalogClass>& classes() const { return classes_; }
    // The row of a ProgID (any case), or null.
    QListWidgetItem* itemOf(const QString& progId) const;
    // The class picked to draw next, or null for the pointer.
    const CatalogClass* picked() const;
    // Back to the pointer (after a control was drawn).
    void clearPick();

    // What a drag of the first of items carries (see kToolboxMimeType); null for the
    // pointer and for an unavailable class.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    // The class a drag or a drop carries: false when data is none of the toolbox's.
    static bool classOf(const QMimeData* data, QString* progId, QString* name);

signals:
    // A class was picked to draw (null: the pointer).
    void classPicked(const qthost::CatalogClass* cls);
    // Return or Insert on an available class: place one at a free spot.
    void placeRequested(const qthost::CatalogClass& cls);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const CatalogClass* classAt(const QListWidgetItem* item) const;

    std::vector<CatalogClass> classes_;
};

}  // namespace qthost
