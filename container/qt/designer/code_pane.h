#pragma once
// The Code dock: the form's code in a CodeEditor, a find field, and the events of the
// selected control (the form's Form_Load when none is), each of which goes to its handler.
// Every change of the code is a step of the designer's undo (typing merges into one step),
// so it marks the form modified and is journalled like every other edit.
//
// A control's handler is CONTROL_EVENT (Clock1_CambioZona); goToHandler() puts the cursor in
// it, writing an empty one at the end of the code when there is none. A control's default
// event is its first that is not Click (the clock's CambioZona), or Click; a control without
// events (the compass) goes to Form_Load.

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QUndoStack;

namespace qthost {

class CodeEditor;
class ControlWidget;
class DesignForm;

class CodePane final : public QWidget {
    Q_OBJECT
public:
    CodePane(DesignForm& form, QUndoStack& undoStack, QWidget* parent = nullptr);

    CodeEditor& editor() const { return *editor_; }
    // The events the list shows for control (null: the form's).
    void showEventsOf(ControlWidget* control);
    static QStringList eventsOf(ControlWidget& control);
    static QString defaultEvent(ControlWidget& control);

    // The handler of event of the control named owner ("Form" and "Load" for Form_Load),
    // written when missing; the cursor goes inside it and the editor takes the focus.
    void goToHandler(const QString& owner, const QString& event);
    // The control's default handler (a double-click on it).
    void goToDefaultHandler(ControlWidget& control);
    // After a run whose code failed at line.
    void markError(int line);

private:
    void codeTyped();
    void codeChanged();

    DesignForm& form_;
    QUndoStack& undoStack_;
    CodeEditor* editor_;
    QLineEdit* find_;
    QListWidget* events_;
    QPointer<ControlWidget> shown_;
    QString lastCode_;      // the form's code as the editor last had it
    bool updating_ = false;  // the editor's text is being set from the form
};

}  // namespace qthost
