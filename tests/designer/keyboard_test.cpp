// The designer without a mouse: Return or Insert on a toolbox class places a control at a
// free spot and selects it; Tab and Shift+Tab on the canvas go through the controls in tab
// order; the status bar tells where the selection is as it moves.

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "container/qt/designer/property_editors.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/designer/run_window.h"
#include "container/qt/widgets/form_widget.h"

#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class DesignerKeyboard : public DesignerTest {
protected:
    // Chooses the class in the toolbox by its row and presses key there.
    void placeByKey(const char* progId, Qt::Key key)
    {
        qthost::Toolbox& toolbox = window->toolbox();
        toolbox.setFocus();
        toolbox.setCurrentItem(toolbox.itemOf(QString::fromLatin1(progId)));
        QTest::keyClick(&toolbox, key);
    }
};

TEST_F(DesignerKeyboard, ReturnOrInsertInTheToolboxPlacesAControlAtAFreeSpot)
{
    const struct {
        const char* progId;
        Qt::Key key;
        const char* name;
    } kRows[] = {
        {"Delvaro.Clock", Qt::Key_Return, "Clock1"},
        {"Delvaro.Clock", Qt::Key_Enter, "Clock2"},
        {"Sorvent.Bussola", Qt::Key_Insert, "Bussola1"},
    };
    // Room for the three side by side or below each other.
    ASSERT_TRUE(form().setFormProperty(QStringLiteral("Width"), 9000, nullptr));
    ASSERT_TRUE(form().setFormProperty(QStringLiteral("Height"), 7200, nullptr));
    QList<QWidget*> placed;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        placeByKey(row.progId, row.key);
        QWidget* item = form().item(QString::fromLatin1(row.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(form().selection(), QList<QWidget*>{item});
        EXPECT_TRUE(form().widget().rect().contains(item->geometry()));
        EXPECT_EQ(item->x() % canvas().gridStep(), 0);
        EXPECT_EQ(item->y() % canvas().gridStep(), 0);
        for (QWidget* other : placed)
            EXPECT_FALSE(other->geometry().intersects(item->geometry()))
                << other->objectName().toStdString() << " " << other->x() << "," << other->y() << " " << other->width()
                << "x" << other->height() << " and " << item->x() << "," << item->y() << " " << item->width() << "x"
                << item->height();
        placed << item;
        // The keys go on to the canvas: an arrow moves the new control.
        EXPECT_TRUE(overlay().hasFocus());
        EXPECT_EQ(window->toolbox().picked(), nullptr);
    }
    EXPECT_EQ(window->undoStack().count(), 3);
    const QPoint at = placed.back()->pos();
    key(Qt::Key_Right);
    EXPECT_EQ(placed.back()->pos(), at + QPoint(canvas().gridStep(), 0));
    // The pointer row places nothing.
    window->toolbox().setCurrentRow(0);
    QTest::keyClick(&window->toolbox(), Qt::Key_Return);
    EXPECT_EQ(form().items().size(), 3);
}

TEST_F(DesignerKeyboard, TabAndShiftTabOnTheCanvasGoThroughTheControlsInTabOrder)
{
    for (const char* progId : {"Delvaro.Clock", "Delvaro.Clock", "Sorvent.Bussola"}) placeByKey(progId, Qt::Key_Return);
    const QStringList order{"Clock1", "Clock2", "Bussola1"};
    form().select({});
    overlay().setFocus();
    for (const QString& name : order + order.mid(0, 1)) {  // round, and again to the first
        key(Qt::Key_Tab);
        ASSERT_EQ(form().selection().size(), 1);
        EXPECT_EQ(form().selection().front()->objectName(), name);
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(form().selection().front()->objectName(), QStringLiteral("Bussola1"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(form().selection().front()->objectName(), QStringLiteral("Clock2"));
    EXPECT_TRUE(overlay().hasFocus());  // Tab stays on the canvas

    // A tab order set on the form leads.
    form().setTabOrder({QStringLiteral("Bussola1"), QStringLiteral("Clock1")});
    form().select({});
    key(Qt::Key_Tab);
    EXPECT_EQ(form().selection().front()->objectName(), QStringLiteral("Bussola1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(form().selection().front()->objectName(), QStringLiteral("Clock1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(form().selection().front()->objectName(), QStringLiteral("Clock2"));

    // Ctrl+Tab leaves the canvas.
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(overlay().hasFocus());
}

TEST_F(DesignerKeyboard, TheStatusBarTellsWhereTheSelectionIsAsItMoves)
{
    QString error;
    ASSERT_TRUE(editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(16, 16, 0, 0), &error));
    overlay().setFocus();
    key(Qt::Key_Right);
    const double tpp = form().widget().twipsPerPixel();
    QWidget* clock = form().item(QStringLiteral("Clock1"));
    const QString expected = QStringLiteral("Clock1: left %1, top %2, width %3, height %4 twips (%5, %6, %7 x %8 pixels)")
                                 .arg(qRound(clock->x() * tpp)).arg(qRound(clock->y() * tpp))
                                 .arg(qRound(clock->width() * tpp)).arg(qRound(clock->height() * tpp))
                                 .arg(clock->x()).arg(clock->y()).arg(clock->width()).arg(clock->height());
    EXPECT_EQ(window->statusBar()->currentMessage(), expected);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("x %1 pixels").arg(clock->height())))
        << window->statusBar()->currentMessage().toStdString();
}

}  // namespace
}  // namespace designer_test

namespace designer_test {
namespace {

// Name, Left, Top, Width and Height typed into the sheet, in twips with the pixels beside.
class DesignerPlacement : public DesignerTest {
protected:
    void type(const QString& name, const QString& text)
    {
        qthost::PropertyEditor* editor = window->sheet().placementEditor(name);
        ASSERT_NE(editor, nullptr) << name.toStdString();
        auto* edit = editor->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        window->activateWindow();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString shown(const QString& name) const
    {
        return window->sheet().placementEditor(name)->findChild<QLineEdit*>()->text();
    }
};

TEST_F(DesignerPlacement, TheSheetShowsAndTakesTheSelectionsPlaceSizeAndName)
{
    QString error;
    QWidget* clock = editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(16, 24, 0, 0), &error);
    QWidget* compass = editor().place(QStringLiteral("Sorvent.Bussola"), QStringLiteral("Bussola"), QRect(240, 24, 0, 0), &error);
    ASSERT_TRUE(clock && compass) << error.toStdString();
    const double tpp = form().widget().twipsPerPixel();
    form().select({clock});
    struct Row {
        const char* name;
        int pixels;
    };
    for (const Row& row : {Row{"Left", 16}, Row{"Top", 24}, Row{"Width", clock->width()}, Row{"Height", clock->height()}}) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        EXPECT_EQ(shown(name), QString::number(qRound(row.pixels * tpp)));
        EXPECT_EQ(window->sheet().placementPixels(name), QStringLiteral("%1 px").arg(row.pixels));
    }
    EXPECT_EQ(shown(QStringLiteral("Name")), QStringLiteral("Clock1"));
    // The control's own properties are listed as before, without these rows.
    for (const qthost::ListedProperty& property : window->sheet().shownProperties())
        EXPECT_NE(property.name, QStringLiteral("Left"));

    // Typed twips move the control to the nearest pixel; one undo step each.
    const int steps = window->undoStack().count();
    type(QStringLiteral("Left"), QString::number(qRound(100 * tpp)));
    EXPECT_EQ(clock->x(), 100);
    type(QStringLiteral("Width"), QString::number(qRound(150 * tpp)));
    EXPECT_EQ(clock->width(), 150);
    EXPECT_EQ(window->undoStack().count(), steps + 2);
    EXPECT_EQ(window->sheet().placementPixels(QStringLiteral("Width")), QStringLiteral("150 px"));
    EXPECT_EQ(entryOf(QStringLiteral("Clock1")).left, static_cast<host::Single>(qRound(100 * tpp)));
    window->undoStack().undo();
    EXPECT_NE(clock->width(), 150);
    EXPECT_EQ(shown(QStringLiteral("Width")), QString::number(qRound(clock->width() * tpp)));
    window->undoStack().redo();

    // A size below a pixel is refused with the range.
    type(QStringLiteral("Height"), QStringLiteral("0"));
    EXPECT_TRUE(window->sheet().placementError(QStringLiteral("Height")).contains(QStringLiteral("Height must be a number of twips")))
        << window->sheet().placementError(QStringLiteral("Height")).toStdString();

    // A name that is taken is refused; a free one renames.
    type(QStringLiteral("Name"), QStringLiteral("bussola1"));
    EXPECT_EQ(clock->objectName(), QStringLiteral("Clock1"));
    EXPECT_TRUE(window->sheet().placementError(QStringLiteral("Name")).contains(QStringLiteral("already")));
    type(QStringLiteral("Name"), QStringLiteral("Sveglia"));
    EXPECT_EQ(clock->objectName(), QStringLiteral("Sveglia"));

    // Two selected: the same Top for both, a blank where they differ, no Name.
    form().select({clock, compass});
    EXPECT_EQ(shown(QStringLiteral("Top")), QString::number(qRound(24 * tpp)));
    EXPECT_EQ(shown(QStringLiteral("Left")), QString());
    EXPECT_FALSE(window->sheet().placementEditor(QStringLiteral("Name"))->isEnabled());
    type(QStringLiteral("Top"), QString::number(qRound(40 * tpp)));
    EXPECT_EQ(clock->y(), 40);
    EXPECT_EQ(compass->y(), 40);
    EXPECT_EQ(form().selection(), (QList<QWidget*>{clock, compass}));

    // The form: its name, and the pixels beside its size.
    form().select({});
    EXPECT_EQ(shown(QStringLiteral("Name")), QStringLiteral("Form1"));
    EXPECT_EQ(window->sheet().placementPixels(QStringLiteral("Width")), QStringLiteral("%1 px").arg(form().widget().width()));
    type(QStringLiteral("Name"), QStringLiteral("Sveglie"));
    EXPECT_EQ(form().widget().formName(), QStringLiteral("Sveglie"));
    EXPECT_EQ(window->sheet().findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Sveglie (form)"));
}

}  // namespace
}  // namespace designer_test

namespace designer_test {
namespace {

TEST_F(DesignerKeyboard, TabOrderModeSetsTheOrderTheRunningFormFocusesIn)
{
    ASSERT_TRUE(form().setFormProperty(QStringLiteral("Width"), 9000, nullptr));  // room for four
    ASSERT_TRUE(form().setFormProperty(QStringLiteral("Height"), 7200, nullptr));
    for (const char* progId : {"Delvaro.Clock", "Delvaro.Clock", "Sorvent.Bussola", "Delvaro.Clock"})
        placeByKey(progId, Qt::Key_Return);
    auto names = [this] {
        QStringList out;
        for (QWidget* item : form().tabOrder()) out << item->objectName();
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"Clock1", "Clock2", "Bussola1", "Clock3"}));  // the order they came in

    // By keys: Ctrl+Shift+T, Tab to a control, Return gives it the next place.
    QTest::keyClick(&overlay(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(canvas().tabOrderMode());
    form().select({});
    key(Qt::Key_Backtab);  // to the last: Clock3
    key(Qt::Key_Return);
    EXPECT_EQ(names(), (QStringList{"Clock3", "Clock1", "Clock2", "Bussola1"}));
    form().select({form().item(QStringLiteral("Clock2"))});
    key(Qt::Key_Space);
    EXPECT_EQ(names(), (QStringList{"Clock3", "Clock2", "Clock1", "Bussola1"}));
    // By the mouse: a click gives the next place too.
    click(form().item(QStringLiteral("Bussola1"))->geometry().center());
    EXPECT_EQ(names(), (QStringList{"Clock3", "Clock2", "Bussola1", "Clock1"}));
    key(Qt::Key_Escape);
    EXPECT_FALSE(canvas().tabOrderMode());
    EXPECT_FALSE(window->action(QStringLiteral("actionTabOrder"))->isChecked());

    // Saved with the form; undone step by step.
    const std::string text = documentText();
    EXPECT_NE(text.find(R"("tabOrder": ["Clock3", "Clock2", "Bussola1", "Clock1"])"), std::string::npos) << text;
    window->undoStack().undo();
    EXPECT_EQ(names(), (QStringList{"Clock3", "Clock2", "Clock1", "Bussola1"}));
    window->undoStack().redo();

    // The running form takes the focus in that order.
    window->startRun();
    ASSERT_NE(window->runWindow(), nullptr);
    qthost::FormWidget& running = window->runWindow()->form();
    // The compass takes no clicks and so no focus: the clocks follow each other.
    QWidget* first = running.control(QStringLiteral("Clock3"));
    ASSERT_NE(first, nullptr);
    QStringList chain;  // the controls that take the focus, in the chain from the first on
    for (QWidget* w = first; chain.size() < 3; w = w->nextInFocusChain())
        if (auto* control = qobject_cast<qthost::ControlWidget*>(w); control && control->focusPolicy() != Qt::NoFocus)
            chain << control->objectName();
    EXPECT_EQ(chain, (QStringList{"Clock3", "Clock2", "Clock1"}));
    window->stopRun();

    // A form read again keeps it; Tab on the canvas follows it.
    nextFile = dir.filePath(QStringLiteral("ordered.json"));
    ASSERT_TRUE(window->saveAs(nextFile));
    ASSERT_TRUE(window->openFile(nextFile));
    EXPECT_EQ(names(), (QStringList{"Clock3", "Clock2", "Bussola1", "Clock1"}));
    form().select({});
    key(Qt::Key_Tab);
    EXPECT_EQ(form().selection().front()->objectName(), QStringLiteral("Clock3"));
}

}  // namespace
}  // namespace designer_test
