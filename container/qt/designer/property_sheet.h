#pragma once
// The property sheet: the content of the designer's property dock. It lists the properties
// of the selected controls from their type information alone (it knows no control class),
// each with an editor that fits its type and its help text as a tooltip; with nothing
// selected it lists the form's own properties.
//
//   PropertySheet sheet(sink);              // sink: where the user's edits go
//   sheet.showControls({clock1, clock2});   // two clocks edit together
//   sheet.showForm(form);                   // nothing selected
//
// - Every property of the class is listed (or those whose name has the filter box's text),
//   sorted by name or in the class's slot order (the toggle above the list). A property
//   that can only be read shows its value in a disabled editor; one that can only be
//   written shows a blank until the user writes it, then the value written (the sheet
//   cannot read it back).
// - Several controls: the properties they share (for one class, all of them); a field shows
//   the common value, or a blank when the controls hold different values. An edit goes to
//   every one of them in one sink call.
// - An edit goes to the sink, never straight to a control. When the sink refuses it, its
//   error shows beside the field and the field shows again what the control holds.
// - The values shown follow the controls: at the event loop's next pass after a control's
//   propertyChanged (once for all the changes of a call), every second while the sheet is
//   visible (a clock's Hours moves as it reads the time, without reporting it), and at
//   refresh(). A field the user is typing in is left alone until the edit ends.
//
// Values go to the sink as ControlWidget::put takes them: bool, int (qlonglong past 32
// bits), double, QString, QDateTime, host::Color for colours (a system colour stays
// 0x80000000 + n), host::FontRef for fonts, host::PictureRef for pictures (null for none).

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "container/qt/designer/property_list.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace qthost {

class ControlWidget;
class FormWidget;
class DialogProvider;
class PropertyEditor;

// Where the sheet sends the user's edits; the designer implements it with undo commands.
class PropertyEditSink {
public:
    virtual ~PropertyEditSink() = default;
    // Puts value into property name of every target (the designer pushes one undo command).
    // False with error (the control's own error text) when a put fails; then nothing changed.
    virtual bool editControls(const QList<ControlWidget*>& targets, const QString& name,
                              const QVariant& value, QString* error) = 0;
    // The form's own properties: "Caption" (QString), "Width", "Height" (int twips), "Font"
    // (host::FontRef), "BackColor" (host::Color).
    virtual bool editForm(const QString& name, const QVariant& value, QString* error) = 0;
    // The selection's "Name" (QString, one control), "Left", "Top", "Width" or "Height" (a
    // number of twips on the form's scale), from the placement rows (setPlacementShown).
    virtual bool editPlacement(const QList<ControlWidget*>& targets, const QString& name,
                               const QVariant& value, QString* error)
    {
        (void)targets, (void)name, (void)value;
        if (error) *error = QStringLiteral("%1 cannot be changed here").arg(name);
        return false;
    }
    // Where an item is on the form and how large the form is, in the pixels the placement
    // rows show and the twips they count (a designer's zoom changes neither): by default
    // the widgets' own.
    virtual QRect placementOf(const QWidget& item) const { return item.geometry(); }
    virtual QSize formPixels(const QWidget& form) const { return form.size(); }
    virtual double placementTwipsPerPixel(const QWidget& item) const { return 1440.0 / item.logicalDpiX(); }
};

class PropertySheet : public QWidget {
    Q_OBJECT
public:
    explicit PropertySheet(PropertyEditSink& sink, QWidget* parent = nullptr);
    ~PropertySheet() override;

    // Lists the properties of selection; an empty selection lists nothing.
    void showControls(const QList<ControlWidget*>& selection);
    // Lists the form's own properties (nothing selected). Its back colour is read from the
    // form's "backColor" property; without one the BackColor field is disabled.
    void showForm(FormWidget* form);
    // Reads every shown value again (after undo or redo, a tick, a control's change).
    void refresh();
    // Only the heading: the selection's names, or the form's, after a rename.
    void refreshTitle();
    // Only the placement rows and the heading, after a move or a resize.
    void refreshPlacement();

    // In a designer that saves the form, a property the control does not save cannot be
    // set there for good: with this on, such a property shows its value read-only with the
    // note kNotSavedNote. Off by default.
    void setUnsavedReadOnly(bool readOnly);
    static QString notSavedNote();

    // A designer's rows below the properties: the selection's Name, Left, Top, Width and
    // Height (twips, with the pixels beside), or the form's Name, and the pixels beside
    // the form's Width and Height. Edits go to the sink's editPlacement (the form's Name to
    // editForm). Off by default; they are not among shownProperties().
    void setPlacementShown(bool shown);
    PropertyEditor* placementEditor(const QString& name) const;
    // The names a user can go to: the listed properties, then the placement rows.
    QStringList rowNames() const;
    // Gives the field of that property or placement row (any case) the keyboard focus, its
    // text selected, scrolled into view; false when the sheet lists none of that name.
    bool focusRow(const QString& name);
    QString placementPixels(const QString& name) const;  // "204 px"; empty for none
    QString placementError(const QString& name) const;

    // By name, ignoring case (the default), or in the class's slot order.
    void setSortedByName(bool sorted);
    bool sortedByName() const { return sortedByName_; }
    // The box above the list: only the properties whose name contains its text (any case)
    // are listed.
    QLineEdit& filter() const { return *filter_; }

    // The dialogs the editors open; by default QColorDialog, QFontDialog, QFileDialog.
    void setDialogProvider(std::unique_ptr<DialogProvider> dialogs);

    // --- what the sheet shows, for tools and tests ----------------------------------------
    // The listed properties, in the order shown.
    QList<ListedProperty> shownProperties() const;
    // The editor of property name (any case), or null when it is not listed.
    PropertyEditor* editor(const QString& name) const;
    // The message beside property name; empty when none shows.
    QString errorText(const QString& name) const;
    // The note under property name (a property not saved with the form); empty for none.
    QString noteText(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Row;

    QList<ControlWidget*> liveTargets() const;
    void rebuild();
    QList<ListedProperty> placementProperties() const;
    std::optional<QVariant> placementValue(const QString& name, std::optional<int>* pixels) const;
    void addRow(const ListedProperty& property, int line, bool placement);
    Row* row(const QString& name, bool placement = false);
    const Row* row(const QString& name, bool placement = false) const;
    // Shows what the controls hold; refreshRow leaves a field the user is typing in alone.
    void refreshRow(Row& row);
    void showCurrent(Row& row);
    void commit(const QString& name, const QVariant& value, bool placement);
    void showError(Row& row, const QString& message);
    void scheduleRefresh();
    QString title() const;

    PropertyEditSink& sink_;
    std::unique_ptr<DialogProvider> dialogs_;
    QList<QPointer<ControlWidget>> targets_;
    QPointer<FormWidget> form_;
    bool showingForm_ = false;
    bool sortedByName_ = true;
    bool unsavedReadOnly_ = false;
    bool placementShown_ = false;
    // Bumped at every rebuild: an edit whose sink call changed what the sheet shows (the
    // designer selects anew) finds its row gone.
    int generation_ = 0;
    std::vector<Row> rows_;
    std::vector<QMetaObject::Connection> watched_;
    QLabel* title_ = nullptr;
    QToolButton* sortToggle_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QTimer ticker_;
    bool refreshPosted_ = false;
};

}  // namespace qthost
