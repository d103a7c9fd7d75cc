// Editing: align and make same size, stacking order, delete, cut, copy, paste (also into
// another window), duplicate and rename, each one step of undo that brings back exactly
// what was there.

#include <QApplication>
#include <QClipboard>

#include "container/qt/designer/fragment.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

// Drives the editing commands through the window's actions on a form with one clock and one
// compass, and reads the outcome back from the widgets, the stacking order and the saved entries.
// SetUp places the clock first and the compass second, so the order starts as Clock1, Bussola1. A
// test typically selects, triggers a command, compares and then steps through the undo stack,
// which has to lead back to values noted beforehand. The clipboard is shared with the rest of the
// process, so it is emptied before a test starts.
class EditingTest : public DesignerTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the placing helpers work on what it sets up. A
        // failed ASSERT in here also keeps the test body from running, so the tests can use both
        // pointers unchecked.
        DesignerTest::SetUp();
        clock = placeClock({16, 16});
        ASSERT_NE(clock, nullptr);
        compass = placeCompass({240, 80});
        ASSERT_NE(compass, nullptr);
        QString error;
        // A clock that saves more than its defaults.
        ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("HourColor"), QColor(0, 0, 255), &error))
            << error.toStdString();
        ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("ZonaFusoOrario"), QStringLiteral("[GMT +02] Atene"), &error))
            << error.toStdString();
        // The duplicate test later asks whether the clipboard holds a fragment, so one left by an
        // earlier copy would spoil its answer.
        QApplication::clipboard()->clear();
    }

    // A QPointer turns null when its widget is destroyed and does not come back, even if undo
    // brings a control of the same name. After a delete or cut, look the control up by name.
    QPointer<qthost::ControlWidget> clock;
    QPointer<qthost::ControlWidget> compass;
};

TEST_F(EditingTest, AligningTwoControlsFollowsTheFirstSelectedAndUndoes)
{
    const QRect clockAt = clock->geometry(), compassAt = compass->geometry();
    // QRect::right() is left + width - 1, hence the + 1 in the right and bottom rows. With a clock
    // at left 16 and, say, 100 wide, right() is 115; a compass 60 wide then goes to 115 - 60 + 1 =
    // 56, and its own right() is 115 again.
    const struct {
        const char* action;
        QRect compassAfter;
    } kRows[] = {
        {"alignLeft", QRect(clockAt.left(), compassAt.top(), compassAt.width(), compassAt.height())},
        {"alignTop", QRect(compassAt.left(), clockAt.top(), compassAt.width(), compassAt.height())},
        {"alignRight", QRect(clockAt.right() - compassAt.width() + 1, compassAt.top(), compassAt.width(), compassAt.height())},
        {"alignBottom", QRect(compassAt.left(), clockAt.bottom() - compassAt.height() + 1, compassAt.width(), compassAt.height())},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.action);
        form().select({clock, compass});
        trigger(row.action);
        EXPECT_EQ(clock->geometry(), clockAt);
        EXPECT_EQ(compass->geometry(), row.compassAfter);
        // A single undo has to restore the compass, and it also gives the next row the same
        // starting point.
        window->undoStack().undo();
        EXPECT_EQ(compass->geometry(), compassAt);
    }
    // With one control selected there is nothing to align against.
    form().select({clock});
    EXPECT_FALSE(window->action(QStringLiteral("alignLeft"))->isEnabled());
}

TEST_F(EditingTest, MakeSameSizeGivesTheReferencesSize)
{
    // The compass is selected first here, so it is the reference and the clock is the one that
    // changes.
    form().select({compass, clock});
    const QSize compassSize = compass->size();
    trigger("sameSize");
    EXPECT_EQ(clock->size(), compassSize);
    // Pixels alone could hide a difference: at 15 twips to a pixel, 1500 and 1505 twips both round
    // to 100 pixels.
    EXPECT_EQ(clock->sizeInTwips(), compass->sizeInTwips());
}

TEST_F(EditingTest, BringToFrontAndSendToBackChangeTheSavedOrder)
{
    // The list runs from the bottom to the top, so bringing to the front moves a name to the end.
    EXPECT_EQ(form().stackOrder(), (QStringList{"Clock1", "Bussola1"}));
    form().select({clock});
    trigger("actionBringToFront");
    EXPECT_EQ(form().stackOrder(), (QStringList{"Bussola1", "Clock1"}));
    doc::FormDocument document;
    ASSERT_TRUE(form().toDocument(document, nullptr));
    EXPECT_EQ(document.controls.back().name, "Clock1");  // saved last, so read on top
    trigger("actionSendToBack");
    EXPECT_EQ(form().stackOrder(), (QStringList{"Clock1", "Bussola1"}));
    // The two commands are undone one at a time, which shows that they were not merged into one
    // step.
    window->undoStack().undo();
    EXPECT_EQ(form().stackOrder(), (QStringList{"Bussola1", "Clock1"}));
    window->undoStack().undo();
    EXPECT_EQ(form().stackOrder(), (QStringList{"Clock1", "Bussola1"}));
}

TEST_F(EditingTest, DeleteAndUndoBringTheSameControlBackInItsPlace)
{
    const doc::ControlEntry before = entryOf(QStringLiteral("Clock1"));
    const std::string text = documentText();
    form().select({clock});
    trigger("actionDelete");
    EXPECT_EQ(form().item(QStringLiteral("Clock1")), nullptr);
    // The widget is really destroyed, not just hidden, so undo has to build another from what was
    // saved.
    EXPECT_TRUE(clock.isNull());
    EXPECT_TRUE(form().selection().isEmpty());

    window->undoStack().undo();
    ASSERT_NE(control(QStringLiteral("Clock1")), nullptr);
    EXPECT_EQ(form().stackOrder(), (QStringList{"Clock1", "Bussola1"}));  // under the compass again
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Clock1"))), propertiesOf(before));
    // Comparing the whole text also catches a change in place, order or the other control.
    EXPECT_EQ(documentText(), text);
    EXPECT_EQ(control(QStringLiteral("Clock1"))->get(QStringLiteral("ZonaFusoOrario")).toString(),
              QStringLiteral("[GMT +02] Atene"));
    // Redo has to delete the widget that undo made, not the one the command first deleted.
    window->undoStack().redo();
    EXPECT_EQ(form().item(QStringLiteral("Clock1")), nullptr);
}

TEST_F(EditingTest, CopyAndPasteGiveAnEqualPropertyBag)
{
    const doc::ControlEntry original = entryOf(QStringLiteral("Clock1"));
    form().select({clock});
    trigger("actionCopy");
    ASSERT_TRUE(qthost::hasFragment(QApplication::clipboard()->mimeData()));
    ASSERT_TRUE(window->action(QStringLiteral("actionPaste"))->isEnabled());
    trigger("actionPaste");
    qthost::ControlWidget* copy = control(QStringLiteral("Clock2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(form().selection(), QList<QWidget*>{copy});
    // The two entries differ in name and place, so what is compared is the properties alone.
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Clock2"))), propertiesOf(original));
    EXPECT_EQ(copy->pos(), clock->pos() + QPoint(8, 8));  // beside the original
    EXPECT_EQ(copy->size(), clock->size());
    window->undoStack().undo();
    EXPECT_EQ(form().item(QStringLiteral("Clock2")), nullptr);

    // Cut, then paste: the name is free again, so it comes back under it.
    form().select({clock});
    trigger("actionCut");
    EXPECT_EQ(form().item(QStringLiteral("Clock1")), nullptr);
    trigger("actionPaste");
    ASSERT_NE(control(QStringLiteral("Clock1")), nullptr);
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Clock1"))), propertiesOf(original));
    // The clock pointer is null after the cut, hence the literal point. With the original gone the
    // spot is free, and the paste is not shifted by 8 pixels.
    EXPECT_EQ(control(QStringLiteral("Clock1"))->pos(), QPoint(16, 16));
}

TEST_F(EditingTest, PastedIntoAnotherWindowThroughTheClipboard)
{
    const doc::ControlEntry original = entryOf(QStringLiteral("Clock1"));
    form().select({clock, compass});
    trigger("actionCopy");

    // The second window has a form of its own, so the clipboard is the one link between the two.
    std::unique_ptr<qthost::DesignerWindow> other = newWindow();
    other->show();
    QString error;
    ASSERT_TRUE(other->editor().paste(&error)) << error.toStdString();
    EXPECT_EQ(other->form().stackOrder(), (QStringList{"Clock1", "Bussola1"}));
    doc::ControlEntry pasted;
    ASSERT_TRUE(qthost::itemEntry(other->form().item(QStringLiteral("Clock1")), pasted, &error));
    EXPECT_EQ(propertiesOf(pasted), propertiesOf(original));
    EXPECT_EQ(other->form().item(QStringLiteral("Clock1"))->pos(), QPoint(16, 16));  // nothing was there
    EXPECT_TRUE(other->isModified());
    // Makes the pasted state the clean one on the undo stack before the window is destroyed at the
    // end of the test.
    other->undoStack().setClean();
}

TEST_F(EditingTest, DuplicateCopiesWithoutTheClipboard)
{
    form().select({compass});
    trigger("actionDuplicate");
    ASSERT_NE(control(QStringLiteral("Bussola2")), nullptr);
    EXPECT_EQ(control(QStringLiteral("Bussola2"))->className(), QStringLiteral("Sorvent.Bussola"));
    EXPECT_FALSE(qthost::hasFragment(QApplication::clipboard()->mimeData()));
}

TEST_F(EditingTest, RenameIsCheckedAndUndoes)
{
    form().select({clock});
    // The refused rows come before the accepted one, because they expect the clock to be still
    // called Clock1. The first row differs from Bussola1 in case alone, so names are compared
    // without regard to case.
    const struct {
        const char* name;
        const char* error;  // a part of the message; empty when the rename is done
    } kRows[] = {
        {"bussola1", "already has a control named 'bussola1'"},
        {"1Orologio", "must start with a letter"},
        {"Orologio Uno", "letters, digits"},
        {"Orologio", ""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        errors.clear();
        nextName = QString::fromLatin1(row.name);
        trigger("actionRename");
        // An empty string starts with its terminating zero, so this is false for the row that
        // should succeed.
        if (*row.error) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].contains(QString::fromLatin1(row.error))) << errors[0].toStdString();
            EXPECT_EQ(clock->objectName(), QStringLiteral("Clock1"));
        } else {
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(clock->objectName(), QStringLiteral("Orologio"));
        }
    }
    EXPECT_EQ(entryOf(QStringLiteral("Orologio")).name, "Orologio");
    window->undoStack().undo();
    EXPECT_EQ(clock->objectName(), QStringLiteral("Clock1"));
}

}  // namespace
}  // namespace designer_test
