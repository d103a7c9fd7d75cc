#pragma once
// The form being designed: a GridFormWidget in design mode with its items (controls and
// placeholders), the selection, and the primitives every edit is made of. Edits reach it
// through the undo commands (edit_commands.h), which call these primitives; nothing here
// keeps history.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "container/document/form_document.h"
#include "runtime/loader.h"

namespace qthost {

class ControlWidget;
class GridFormWidget;

class DesignForm final : public QObject {
    Q_OBJECT
public:
    // The size of a new form, in twips.
    static constexpr double kNewFormWidth = 7200;
    static constexpr double kNewFormHeight = 5400;

    explicit DesignForm(rt::Loader& loader, QObject* parent = nullptr);
    ~DesignForm() override;

    // The form's widget. Whoever shows it parents it, and its parent then deletes it; the
    // DesignForm closes the controls on it when it goes.
    GridFormWidget& widget() const;
    rt::Loader& loader() const { return loader_; }

    // --- the whole form --------------------------------------------------------------------
    // An empty form named Form1 at the size of a new form.
    void reset();
    // Replaces the form with document (see loadItems()); returns one line per control kept
    // as a placeholder.
    QStringList load(const doc::FormDocument& document, const QString& source);
    bool toDocument(doc::FormDocument& document, QString* error) const;

    // --- items, bottom first -------------------------------------------------------------
    QList<QWidget*> items() const;
    QWidget* item(const QString& name) const;  // any case; null when there is none (a look-up)
    // A new control of progId named name, after its first-time initialisation, on top, at
    // rect in pixels (an empty size keeps its design size). Null with error on failure.
    ControlWidget* place(const QString& progId, const QString& name, const QRect& rect,
                         QString* error);
    // The item of a saved entry at stacking index (-1 or past the end: on top); a
    // placeholder, with *problem set, when its class cannot be made.
    QWidget* insert(const doc::ControlEntry& entry, int index = -1, QString* problem = nullptr);
    void remove(QWidget* item);
    // Several at once: the selection and the signals change once, not once per item.
    void remove(const QList<QWidget*>& items);
    // Saved entries back at their stacking indexes (lowest first, each counted among the
    // ones before it), as Delete's undo puts them; the items, in the entries' order.
    QList<QWidget*> insertAt(const std::vector<std::pair<int, const doc::ControlEntry*>>& entries);
    QStringList stackOrder() const;  // names, bottom first
    // The order the controls take the focus in run mode: the names set (those still on the
    // form), then the others in stacking order.
    QList<QWidget*> tabOrder() const;
    QStringList tabOrderNames() const;
    void setTabOrder(const QStringList& names);
    void restack(const QStringList& bottomFirst);
    void setGeometryOf(QWidget* item, const QRect& rect);
    void rename(QWidget* item, const QString& name);
    // The form's code (saved with it); codeChanged() follows.
    QString code() const;
    void setCode(const QString& code);
    // Whether another item than except has name (any case).
    bool nameTaken(const QString& name, const QWidget* except = nullptr) const;

    // --- the zoom: a view of the form, never an edit ------------------------------------
    // Every rectangle and size here, every edit and every document count in pixels at
    // 100 % (twipsPerPixel() twips each, as the screen's DPI gives); the form's widget and
    // its items show them zoom times as large, laid out at that scale (the controls replay
    // their drawing at it, sharp), so nothing saved depends on the zoom.
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 4;
    double zoom() const { return zoom_; }
    // Held within kMinZoom to kMaxZoom. Changes neither the document nor the undo history.
    void setZoom(double zoom);
    double twipsPerPixel() const;
    // An item's rectangle on the form at 100 %.
    QRect rectOf(const QWidget* item) const;
    QSize formSize() const;
    // A rectangle at 100 % as the form's widget shows it; a point of the form's widget at 100 %.
    QRect shown(const QRect& rect) const;
    QPoint fromShown(QPoint point) const;
    // itemEntry() (form_items.h) of an item, its place and size at 100 %.
    bool entryOf(QWidget* item, doc::ControlEntry& entry, QString* error) const;

    // --- the selection: in the order of selecting; the first is the reference -----------
    QList<QWidget*> selection() const;
    QList<ControlWidget*> selectedControls() const;
    bool isSelected(const QWidget* item) const;
    void select(const QList<QWidget*>& items);
    void selectNames(const QStringList& names);

    // --- the form's own properties: Caption, Width, Height (twips), Font, BackColor ------
    // Values: QString; a number of twips; host::FontRef (a QFont is taken too); a
    // host::Color (a QColor, or the colour's 32 bits as a number, are taken too), read back
    // as the bits in an int, or an invalid QVariant for none (the window colour).
    static const QStringList& formPropertyNames();
    static bool isFormProperty(const QString& name);
    QVariant formProperty(const QString& name) const;
    bool setFormProperty(const QString& name, const QVariant& value, QString* error);

    // While one lives, edits of many items at once signal itemsChanged once, at its end,
    // and the canvas repaints once then.
    class Batch {
    public:
        explicit Batch(DesignForm& form);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DesignForm& form_;
        QPointer<QWidget> frozen_;
    };

    // While one lives, what the controls report as changed is the designer's own doing (a
    // load, an edit, an undo), not a change by the control itself.
    class OwnChanges {
    public:
        explicit OwnChanges(const DesignForm& form) : form_(form) { ++form_.ownChanges_; }
        ~OwnChanges() { --form_.ownChanges_; }
        OwnChanges(const OwnChanges&) = delete;
        OwnChanges& operator=(const OwnChanges&) = delete;

    private:
        const DesignForm& form_;
    };

signals:
    // A control reported by itself that a property changed; it is saved with the next save.
    void controlChanged(QWidget* item, const QString& property);
    // Items came, went, moved, changed size, name or order, or the form's own properties
    // changed.
    void itemsChanged();
    void selectionChanged();
    // The code changed (an edit, its undo, or a form loaded).
    void codeChanged();

private:
    void changed();  // itemsChanged now, or at the end of the batch
    void watch(QWidget* item);
    void index(QWidget* item);
    void unindex(const QWidget* item);
    void pruneSelection();
    static QString key(const QString& name) { return name.toLower(); }
    QRect unshown(const QRect& rect) const;
    void setFormSize(const QSize& size);
    // A new item, made on the form at 100 %, takes the zoom.
    void adopt(QWidget* item);
    void fixGeometry(const QWidget* item, doc::ControlEntry& entry) const;

    rt::Loader& loader_;
    QPointer<GridFormWidget> widget_;
    QList<QPointer<QWidget>> selection_;
    QSet<const QWidget*> selected_;              // the same, for look-ups
    QHash<QString, QPointer<QWidget>> byName_;   // the items by key(name)
    mutable int ownChanges_ = 0;
    int batches_ = 0;
    bool changedInBatch_ = false;
    double zoom_ = 1;
    // While the zoom is not 100 %: the items' rectangles and the form's size at 100 %.
    QHash<const QWidget*, QRect> rects_;
    QSize formSize_;
};

}  // namespace qthost
