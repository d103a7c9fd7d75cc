#pragma once
// The property sheet: the dock's content that shows and edits the selected controls'
// properties, or the form's own when nothing is selected, from type information only.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace qthost {
class ControlWidget; class FormWidget;
// Where the sheet sends the user's edits; the designer implements it with undo commands.
class PropertyEditSink {
public:
    virtual ~PropertyEditSink() = default;
    // Puts value into property name of every target (the designer pushes one undo command).
    // False with error (the control's own error text) when a put fails; then nothing changed.
    virtual bool editControls(const QList<ControlWidget*>& targets, const QString& name,
                              const QVariant& value, QString* error) = 0;
    // The form's own properties: "Caption", "Width", "Height" (twips), "Font", "BackColor".
    virtual bool editForm(const QString& name, const QVariant& value, QString* error) = 0;
};
class PropertySheet : public QWidget {   // the dock's content
    Q_OBJECT
public:
    PropertySheet(PropertyEditSink& sink, QWidget* parent = nullptr);
    void showControls(const QList<ControlWidget*>& selection);  // several of one class edit together
    void showForm(FormWidget* form);                           // nothing selected
    void refresh();   // re-read every shown value (after undo/redo, a tick, a control's change)
};
}
