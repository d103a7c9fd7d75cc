// Edits that stay as they were made and messages that go once they are no longer true: the
// selection after Align, a picture after undo and redo, Ctrl+Z after Return in the sheet,
// Undo and Redo after a run, properties a control does not save, a drop at the form's edge,
// Ctrl+drag, the rename dialog, a refusal in the sheet, the form's size range, the unsaved
// changes question, the picture file through the bounded reader, the sheet's heading.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <sys/stat.h>

#include "container/qt/designer/designer_dialogs.h"
#include "container/qt/designer/dialog_provider.h"
#include "container/qt/designer/property_editors.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/services/picture.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

// A picture file the sheet's dialog "chooses".
class ChosenFile final : public qthost::DialogProvider {
public:
    // Hands back the path it was given without opening a window, so a test can go straight to what
    // the sheet does with the chosen file. Colour and font requests get no value, as if nothing
    // had been chosen.
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    std::optional<QColor> chooseColor(const QColor&, QWidget*) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, QWidget*) override { return std::nullopt; }
    std::optional<QString> choosePictureFile(QWidget*) override { return path_; }

private:
    QString path_;
};

// Starts from a placed clock and compass like the editing tests, but leaves the clock's properties
// at their defaults. The two placements are the first two steps on the undo stack, which several
// tests count on.
class EditsThatStay : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        clock = placeClock({16, 16});
        ASSERT_NE(clock, nullptr);
        compass = placeCompass({240, 80});
        ASSERT_NE(compass, nullptr);
        QApplication::clipboard()->clear();
    }

    qthost::PropertySheet& sheet() const { return window->sheet(); }
    template <typename W>
    W* field(const QString& name) const
    {
        // Returns the first child of the wanted type inside the property's editor, or null when
        // the sheet has no editor of that name or the editor has no such child.
        qthost::PropertyEditor* editor = sheet().editor(name);
        return editor ? editor->findChild<W*>() : nullptr;
    }
    // Types into a sheet field and presses Return, as a user does.
    void type(const QString& property, const QString& text)
    {
        auto* edit = field<QLineEdit>(property);
        // A failed ASSERT leaves this helper but not the calling test, so callers still check the
        // outcome for themselves.
        ASSERT_NE(edit, nullptr) << property.toStdString();
        window->activateWindow();
        edit->setFocus();
        // Selecting the old text makes the typing replace it; otherwise the new characters would
        // be inserted into the old value.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QPointer<qthost::ControlWidget> clock;
    QPointer<qthost::ControlWidget> compass;
};

TEST_F(EditsThatStay, AlignAndMakeSameSizeKeepTheWholeSelectionSoCommandsChain)
{
    form().select({clock, compass});
    const QList<QWidget*> both{clock, compass};
    for (const char* action : {"alignLeft", "alignTop", "sameSize"}) {
        SCOPED_TRACE(action);
        trigger(action);  // each needs two selected: the one before must have kept both
        EXPECT_EQ(form().selection(), both);
    }
    // Left and top were aligned in turn, so the two corners meet, which also shows that the second
    // command kept the result of the first.
    EXPECT_EQ(compass->pos(), clock->pos());
    EXPECT_EQ(compass->width(), clock->width());  // the compass keeps itself square
    window->undoStack().undo();
    EXPECT_EQ(form().selection(), both);
    window->undoStack().redo();
    EXPECT_EQ(form().selection(), both);
}

TEST_F(EditsThatStay, APictureComesBackDrawnAfterUndoingAndRedoingItsPlacement)
{
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto picture = std::make_shared<qthost::QtPicture>(red);
    // Finds the clock by name at each call, so it also works on the widget that redo brings back.
    // The comparison is exact, so blended pixels at the edge of a red shape do not count.
    auto redPixels = [this] {
        QImage shot = control(QStringLiteral("Clock1"))->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) count += shot.pixelColor(x, y) == QColor(Qt::red);
        return count;
    };
    const int without = redPixels();  // the hands may be red too
    QString error;
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("Picture"), QVariant::fromValue(host::PictureRef(picture)), &error))
        << error.toStdString();
    const int drawn = redPixels();
    // The picture has 40 x 40 = 1600 pixels, and more than a quarter of them must show up beyond
    // the count taken without it.
    ASSERT_GT(drawn, without + 400);  // the picture's corner outside the dial
    QUndoStack& stack = window->undoStack();
    stack.undo();  // the picture
    EXPECT_EQ(redPixels(), without);
    stack.undo();  // the compass
    stack.undo();  // the clock
    ASSERT_EQ(control(QStringLiteral("Clock1")), nullptr);
    // Redo runs in the order the steps were made: the clock, the compass, then the picture, which
    // needs the clock to be there again.
    stack.redo();
    stack.redo();
    stack.redo();
    ASSERT_NE(control(QStringLiteral("Clock1")), nullptr);
    EXPECT_TRUE(control(QStringLiteral("Clock1"))->get(QStringLiteral("Picture")).value<host::PictureRef>());
    // The property check above would pass even if the widget held the picture without painting it;
    // the equal count shows that it is drawn.
    EXPECT_EQ(redPixels(), drawn);
}

TEST_F(EditsThatStay, CtrlZRightAfterReturnInASheetFieldUndoesTheEdit)
{
    form().select({clock});
    const QString before = clock->get(QStringLiteral("ZonaFusoOrario")).toString();
    type(QStringLiteral("ZonaFusoOrario"), QStringLiteral("[GMT +02] Atene"));
    ASSERT_EQ(clock->get(QStringLiteral("ZonaFusoOrario")).toString(), QStringLiteral("[GMT +02] Atene"));
    // Two placements and this edit make the index 3; Ctrl+Z in the field has to bring it to 2.
    const int index = window->undoStack().index();
    // The key goes to the line edit, which has an undo of its own. After Return it must leave the
    // key to the window's stack.
    QTest::keyClick(field<QLineEdit>(QStringLiteral("ZonaFusoOrario")), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->undoStack().index(), index - 1);
    EXPECT_EQ(clock->get(QStringLiteral("ZonaFusoOrario")).toString(), before);
    // While the field holds typing not yet committed, Ctrl+Z is the field's own.
    auto* edit = field<QLineEdit>(QStringLiteral("ZonaFusoOrario"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("xy"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    // The index stays at 2. Had the window taken the key, the placement of the compass would have
    // been undone.
    EXPECT_EQ(window->undoStack().index(), index - 1);
}

TEST_F(EditsThatStay, UndoAndRedoAfterARunAreEnabledOnlyWithSomethingToDo)
{
    QUndoStack& stack = window->undoStack();
    // Once something is undone canRedo() stays true, so the loop condition does not end this; the
    // break does, when nothing is left to undo. The first row below relies on that state.
    while (stack.canRedo() || stack.canUndo()) {
        if (!stack.canUndo()) break;
        stack.undo();
    }
    struct Row {
        const char* name;
        bool undo, redo;
    };
    // Everything undone: only Redo; all redone: only Undo.
    for (const Row& row : {Row{"all undone", false, true}, Row{"all redone", true, false}}) {
        SCOPED_TRACE(row.name);
        // The row expecting Redo leaves the stack as the loop above left it; the next one redoes
        // both placements first.
        if (row.undo) while (stack.canRedo()) stack.redo();
        window->startRun();
        ASSERT_NE(window->runWindow(), nullptr);
        // The second row is the telling one: there is a step to undo, yet the action is off while
        // the form runs.
        EXPECT_FALSE(window->action(QStringLiteral("actionUndo"))->isEnabled());
        window->stopRun();
        // Lets pending events be handled before the actions are looked at.
        QTest::qWait(1);
        EXPECT_EQ(window->action(QStringLiteral("actionUndo"))->isEnabled(), row.undo);
        EXPECT_EQ(window->action(QStringLiteral("actionRedo"))->isEnabled(), row.redo);
    }
}

TEST_F(EditsThatStay, ACompassesPropertiesAreReadOnlyWithANoteSinceItSavesNone)
{
    form().select({compass});
    for (const char* name : {"ImpostaAnglo", "Delay"}) {
        SCOPED_TRACE(name);
        qthost::PropertyEditor* editor = sheet().editor(QString::fromLatin1(name));
        ASSERT_NE(editor, nullptr);
        // The properties are still listed, but their editors are disabled, so no value can be
        // typed that saving would drop.
        EXPECT_FALSE(editor->isEnabled());
        EXPECT_EQ(sheet().noteText(QString::fromLatin1(name)), QStringLiteral("not saved with the form; set it from the form's code"));
        EXPECT_TRUE(editor->toolTip().contains(qthost::PropertySheet::notSavedNote()));
    }
    // The clock saves its properties: editable, no note.
    form().select({clock});
    ASSERT_NE(sheet().editor(QStringLiteral("HourColor")), nullptr);
    EXPECT_TRUE(sheet().editor(QStringLiteral("HourColor"))->isEnabled());
    EXPECT_EQ(sheet().noteText(QStringLiteral("HourColor")), QString());
}

TEST_F(EditsThatStay, AControlDroppedAtTheFormsEdgeIsKeptInside)
{
    const QRect inside = form().widget().rect();
    const QSize size = form().widget().size();
    // Aims 16 pixels in from the right and bottom edges; a larger control with its corner there
    // would reach past the form.
    qthost::ControlWidget* dropped = drop(QStringLiteral("Delvaro.Clock"), QPoint(size.width() - 16, size.height() - 16));
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(inside.contains(dropped->geometry())) << dropped->geometry().x() << "," << dropped->geometry().y();
    // Saved where it shows, and undone and redone there.
    const QRect at = dropped->geometry();
    window->undoStack().undo();
    window->undoStack().redo();
    // SetUp already took the name Clock1, so the dropped one is Clock2. It is looked up again
    // because undo removed it in between.
    EXPECT_EQ(control(QStringLiteral("Clock2"))->geometry(), at);
}

TEST_F(EditsThatStay, CtrlDragCopiesTheSelectionAndCtrlClickStillTogglesIt)
{
    const QRect clockAt = clock->geometry();
    form().select({clock});
    drag(clockAt.center(), clockAt.center() + QPoint(0, 200), Qt::ControlModifier);
    qthost::ControlWidget* copy = control(QStringLiteral("Clock2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(clock->geometry(), clockAt);  // the original stays
    // The copy lands the full 200 pixels below the original, without the shift of 8 pixels that a
    // paste beside the original gets.
    EXPECT_EQ(copy->geometry(), clockAt.translated(0, 200));
    EXPECT_EQ(form().selection(), QList<QWidget*>{copy});
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Clock2"))), propertiesOf(entryOf(QStringLiteral("Clock1"))));
    window->undoStack().undo();
    EXPECT_EQ(control(QStringLiteral("Clock2")), nullptr);

    // Selects the clock afresh, so the clicks below do not depend on what undo left selected. The
    // first Ctrl+click then adds the compass at the end, and the second takes it out.
    form().select({clock});
    click(compass->geometry().center(), Qt::ControlModifier);
    EXPECT_EQ(form().selection(), (QList<QWidget*>{clock, compass}));
    click(compass->geometry().center(), Qt::ControlModifier);
    EXPECT_EQ(form().selection(), QList<QWidget*>{clock});
}

TEST_F(EditsThatStay, TheRenameDialogStaysOpenWithTheReasonUntilTheNameIsFree)
{
    // The dialog calls this function with the typed name: an empty result accepts the name, and
    // any other text is the reason shown while it stays open.
    qthost::RenameDialog dialog(QStringLiteral("Clock1"), [this](const QString& name) {
        return form().nameTaken(name, clock) ? QStringLiteral("the form already has a control named '%1'").arg(name)
                                             : QString();
    });
    // show() returns at once, unlike exec(), so the test can type into the dialog while it is
    // open.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.field().setText(QStringLiteral("bussola1"));
    QTest::keyClick(&dialog.field(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.message(), QStringLiteral("the form already has a control named 'bussola1'"));
    EXPECT_EQ(dialog.name(), QStringLiteral("bussola1"));  // still there to correct
    // Typing takes the message away; a free name closes the dialog.
    QTest::keyClick(&dialog.field(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.message(), QString());
    dialog.field().setText(QStringLiteral("Sveglia"));
    QTest::keyClick(&dialog.field(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), QStringLiteral("Sveglia"));
}

TEST_F(EditsThatStay, ARefusalInTheSheetGoesOnceAnEditIsTaken)
{
    form().select({clock});
    QString message;
    // A form Width beyond the document's range is refused with that range.
    form().select({});
    // One more than the largest width allowed, 10000000.
    type(QStringLiteral("Width"), QStringLiteral("10000001"));
    message = sheet().errorText(QStringLiteral("Width"));
    EXPECT_EQ(message, QStringLiteral("Width must be a number of twips from 0 to 10000000"));
    // Another field's edit taken: the refusal is gone.
    type(QStringLiteral("Caption"), QStringLiteral("Sveglie"));
    EXPECT_EQ(sheet().errorText(QStringLiteral("Width")), QString());
    EXPECT_EQ(form().formProperty(QStringLiteral("Caption")).toString(), QStringLiteral("Sveglie"));
    // The same field, refused and then fixed.
    type(QStringLiteral("Width"), QStringLiteral("-1"));
    EXPECT_FALSE(sheet().errorText(QStringLiteral("Width")).isEmpty());
    // Zero is the lower end of the range and is accepted, whereas -1 just before it was refused.
    type(QStringLiteral("Width"), QStringLiteral("0"));
    EXPECT_EQ(sheet().errorText(QStringLiteral("Width")), QString());
    EXPECT_EQ(form().formProperty(QStringLiteral("Width")).toDouble(), 0.0);
}

TEST_F(EditsThatStay, TheUnsavedChangesButtonsHaveMnemonics)
{
    // The box is built but not run, so its buttons can be examined without anyone answering it.
    std::unique_ptr<QMessageBox> box = qthost::unsavedChangesBox(QStringLiteral("Form1 has unsaved changes."), window.get());
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } kRows[] = {{QMessageBox::Save, "&Save"}, {QMessageBox::Discard, "&Discard"}, {QMessageBox::Cancel, "&Cancel"}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.text);
        ASSERT_NE(box->button(row.button), nullptr);
        EXPECT_EQ(box->button(row.button)->text(), QString::fromLatin1(row.text));
    }
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
    // Alt+S, Alt+D answer Save, Discard; Escape cancels.
    EXPECT_EQ(box->button(QMessageBox::Save)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(box->button(QMessageBox::Discard)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

TEST_F(EditsThatStay, APictureFileIsReadThroughTheBoundedReader)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a FIFO to read normally blocks until something opens it to write, so a plain open
    // would hang the test here. Mode 0600 lets the owner read it, so a refusal is not about
    // permissions, and the .png name gives no hint of what it is.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // The device row would never reach an end of file if it were simply read to the end. The words
    // in the last column must appear in the message, in either case of letters.
    const struct {
        const char* name;
        QString path;
        const char* says;
    } kRows[] = {
        {"a FIFO", fifo, "FIFO"},
        {"a folder", dir.path(), "folder"},
        {"a device", QStringLiteral("/dev/zero"), "device"},
    };
    form().select({clock});
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        // The sheet takes ownership of the provider, so a new one is made for each path.
        sheet().setDialogProvider(std::make_unique<ChosenFile>(row.path));
        auto* button = field<QToolButton>(QStringLiteral("Picture"));
        ASSERT_NE(button, nullptr);
        QAction* fromFile = button->menu()->findChild<QAction*>(QStringLiteral("pictureFromFile"));
        ASSERT_NE(fromFile, nullptr);
        fromFile->trigger();  // returns at once: nothing waits for a writer
        const QString error = sheet().errorText(QStringLiteral("Picture"));
        // The message has to name the path as well as the kind of thing found there.
        EXPECT_TRUE(error.contains(row.path) && error.contains(QLatin1String(row.says), Qt::CaseInsensitive))
            << error.toStdString();
        // A refused file must leave the property without a picture; since it stays empty, the next
        // row starts from the same state.
        EXPECT_FALSE(clock->get(QStringLiteral("Picture")).value<host::PictureRef>());
    }
}

TEST_F(EditsThatStay, TheSheetIsHeadedWithTheFormsNameAsTheDocumentHasIt)
{
    // The placements from SetUp are unsaved, so opening another file raises the question about
    // changes; this answer lets the opening go on.
    answer = QMessageBox::Discard;
    ASSERT_TRUE(window->openFile(QStringLiteral(SAMPLE_FORM)));
    // With nothing selected the sheet shows the form itself, and its heading carries the form's
    // name.
    form().select({});
    EXPECT_EQ(sheet().findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Sample (form)"));
}

}  // namespace
}  // namespace designer_test
