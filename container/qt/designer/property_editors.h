#pragma once
// The property sheet's editors, one kind per automation type: a check box for Boolean,
// spin boxes with the type's range for Integer and Long, a number field for Single and
// Double, a line of text for String, a date and time field for Date, a colour button for
// OLE_COLOR, a font button and a picture button.
//
// An editor shows a value (as ControlWidget::get gives it) or a blank when the selected
// controls disagree, and reports the user's new value with committed(). It never changes
// a control itself: the sheet hands the value on, then shows what the control holds.

#include <QVariant>
#include <QWidget>

#include "runtime/description.h"

class QToolButton;

namespace qthost {

class DialogProvider;

class PropertyEditor : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows value without reporting it as an edit.
    virtual void showValue(const QVariant& value) = 0;
    // Shows a blank: the selected controls hold different values, or none can be read.
    virtual void showBlank() = 0;
    // True while the user has typed something not yet committed; a refresh leaves it be.
    virtual bool isEditing() const { return false; }

signals:
    // The user's new value, in the form ControlWidget::put takes: bool, int or qlonglong,
    // double, QString, QDateTime, host::Color (system colours stay system colours),
    // host::FontRef, host::PictureRef (null for no picture).
    void committed(const QVariant& value);
    // The user's input cannot become a value (a number field holding no number, a picture
    // file that does not load); message says why.
    void rejected(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lays widget, the one widget an editor wraps, over the whole editor, so the sheet can
    // treat every editor as one field; returns widget.
    template <typename W>
    W* fill(W* widget)
    {
        fillWith(widget);
        return widget;
    }
    // A button over the whole editor whose menu (empty, for the editor to fill) opens at a press.
    QToolButton* fillWithMenuButton(Qt::ToolButtonStyle style);

private:
    void fillWith(QWidget* widget);
};

// The editor for a property of type (never Void). dialogs opens the colour, font and file
// dialogs and must outlive the editor.
PropertyEditor* createEditor(rt::TypeCode type, DialogProvider& dialogs, QWidget* parent);

// Whether two values as ControlWidget::get gives them are the same for the sheet: fonts by
// their attributes, everything else by QVariant equality.
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace qthost
