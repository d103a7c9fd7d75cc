/*
 * Keeps the form's code, the editor's text and lastCode_ equal, and turns typing into undo
 * commands. Typing goes from the editor through codeTyped() to the form and the undo stack; a
 * change made to the form elsewhere comes back through its codeChanged signal into the editor. The
 * flag updating_ keeps either path from setting off the other. The list of events is read from a
 * control's class description, and goToHandler() joins the owner's name and the event to find or
 * write the function.
 */
#include "container/qt/designer/code_pane.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBlock>
#include <QUndoStack>
#include <QVBoxLayout>

#include "container/qt/designer/code_editor.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/edit_commands.h"
#include "container/qt/widgets/control_widget.h"
#include "runtime/client.h"
#include "runtime/description.h"

namespace qthost {

CodePane::CodePane(DesignForm& form, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), form_(form), undoStack_(undoStack), editor_(new CodeEditor), find_(new QLineEdit),
      events_(new QListWidget)
{
    setObjectName(QStringLiteral("codePane"));
    find_->setObjectName(QStringLiteral("codeFind"));
    find_->setPlaceholderText(tr("Find in the code"));
    find_->setClearButtonEnabled(true);
    events_->setObjectName(QStringLiteral("codeEvents"));
    events_->setMaximumWidth(200);
    // The designer's undo holds the code's steps.
    editor_->setUndoRedoEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(find_);
    auto* row = new QHBoxLayout;
    row->addWidget(editor_, 1);
    row->addWidget(events_);
    layout->addLayout(row);

    connect(find_, &QLineEdit::returnPressed, this, [this] { editor_->findText(find_->text()); });
    connect(find_, &QLineEdit::textEdited, this, [this](const QString& text) {
        QTextCursor from = editor_->textCursor();
        // Searches again from the start of the current match, so that a longer text can match in
        // the same place. With "fo" selected at position 10, typing "foo" looks from 10 on and not
        // from 12.
        from.setPosition(from.selectionStart());
        editor_->setTextCursor(from);
        editor_->findText(text);
    });
    connect(editor_, &QPlainTextEdit::textChanged, this, &CodePane::codeTyped);
    connect(&form_, &DesignForm::codeChanged, this, &CodePane::codeChanged);
    connect(events_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (shown_) goToHandler(shown_->objectName(), item->text());
        else goToHandler(QStringLiteral("Form"), item->text());
    });
    // The signals only tell of later changes, so the first text and the first list are fetched
    // here.
    codeChanged();
    showEventsOf(nullptr);
}

// The event names in the order of the class description; an empty list when the control has no
// dispatch or its class no description.
QStringList CodePane::eventsOf(ControlWidget& control)
{
    QStringList names;
    rt::Dispatch* dispatch = control.dispatch();
    const rt::ClassDescription* description = dispatch ? rt::descriptionOf(*dispatch) : nullptr;
    if (description)
        for (const rt::EventInfo& event : description->events)
            names << QString::fromUtf8(event.name.data(), qsizetype(event.name.size()));
    return names;
}

QString CodePane::defaultEvent(ControlWidget& control)
{
    const QStringList events = eventsOf(control);
    for (const QString& event : events)
        if (event != QLatin1String("Click")) return event;
    // Here the list holds nothing but Click, or is empty; value() then gives an empty string,
    // which goToDefaultHandler() tests for.
    return events.value(0);
}

void CodePane::showEventsOf(ControlWidget* control)
{
    shown_ = control;
    events_->clear();
    events_->addItems(control ? eventsOf(*control) : QStringList{QStringLiteral("Load")});
}

void CodePane::goToDefaultHandler(ControlWidget& control)
{
    QString event = defaultEvent(control);
    if (event.isEmpty()) goToHandler(QStringLiteral("Form"), QStringLiteral("Load"));
    else goToHandler(control.objectName(), event);
}

void CodePane::goToHandler(const QString& owner, const QString& event)
{
    const QString name = owner + QLatin1Char('_') + event;
    // The bracket at the end of the pattern keeps a search for Clock1_Click from stopping at
    // Clock1_Click2, and the name is escaped so that its characters are taken literally.
    const QRegularExpression declared(QStringLiteral("\\bfunction\\s+%1\\s*\\(").arg(QRegularExpression::escape(name)));
    QString code = form_.code();
    QRegularExpressionMatch match = declared.match(code);
    if (!match.hasMatch()) {
        QString written = code;
        // Ends an open last line and then leaves one blank line before the new function: "a"
        // becomes "a", a line end and an empty line. Empty code gets neither.
        if (!written.isEmpty() && !written.endsWith(QLatin1Char('\n'))) written += QLatin1Char('\n');
        if (!written.isEmpty()) written += QLatin1Char('\n');
        written += QStringLiteral("function %1() {\n    \n}\n").arg(name);
        // The form does not have this text yet, hence Done::No where codeTyped() passes
        // Done::Already. The code is then read back from the form and searched again for the
        // position of the new function.
        undoStack_.push(new CodeCommand(form_, code, written, Done::No));
        code = form_.code();
        match = declared.match(code);
        if (!match.hasMatch()) return;
    }
    // Inside the function: the end of the line after its opening one.
    QTextBlock block = editor_->document()->findBlock(static_cast<int>(match.capturedStart())).next();
    // A function opened on the last line has no next block, so its own line is used. The position
    // was found in the form's code but is looked up in the editor's document, so both must hold
    // the same text by now.
    if (!block.isValid()) block = editor_->document()->findBlock(static_cast<int>(match.capturedStart()));
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor_->setTextCursor(cursor);
    editor_->centerCursor();
    editor_->setFocus(Qt::OtherFocusReason);
}

void CodePane::markError(int line) { editor_->markErrorLine(line); }

void CodePane::codeTyped()
{
    if (updating_) return;
    const QString now = editor_->toPlainText();
    // QPlainTextEdit also emits textChanged when only formats change, as colouring can do; that
    // must not become an undo step.
    if (now == lastCode_) return;
    const QString before = lastCode_;
    lastCode_ = now;
    updating_ = true;  // the form's codeChanged from this step need not set the editor
    form_.setCode(now);
    undoStack_.push(new CodeCommand(form_, before, now, Done::Already));
    updating_ = false;
}

void CodePane::codeChanged()
{
    if (updating_) return;
    const QString code = form_.code();
    // Set even when the editor already shows this text, since the next typed step takes its
    // "before" from here.
    lastCode_ = code;
    if (editor_->toPlainText() == code) return;
    updating_ = true;
    const int position = editor_->textCursor().position();
    editor_->setPlainText(code);
    QTextCursor cursor = editor_->textCursor();
    // setPlainText() sends the cursor to the start, so its old place is put back, held within the
    // new text: from position 40 in code now 25 characters long it goes to 25.
    cursor.setPosition(qMin(position, static_cast<int>(code.size())));
    editor_->setTextCursor(cursor);
    updating_ = false;
}

}  // namespace qthost
