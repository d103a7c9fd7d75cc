// The form's code in the designer: a double-click on a control writes or finds its default
// handler, typing is undoable and marks the form modified, the code is saved and opened
// again, and F5 runs it: a zone picked from the running clock's menu turns the compass, an
// error is logged and its line marked.

#include <QJSEngine>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include "container/qt/designer/code_editor.h"
#include "container/qt/designer/code_pane.h"
#include "container/qt/designer/event_log.h"
#include "container/qt/designer/run_window.h"
#include "container/qt/render/render.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class CodeTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        clock = placeClock({16, 16});
        ASSERT_NE(clock, nullptr);
        compass = placeCompass({240, 16});
        ASSERT_NE(compass, nullptr);
        undoStack().setClean();
    }

    QUndoStack& undoStack() const { return editor().undoStack(); }
    qthost::CodeEditor& codeEditor() const { return window->codePane().editor(); }
    void doubleClick(QWidget* item)
    {
        QTest::mouseDClick(&overlay(), Qt::LeftButton, {}, canvas().toOverlay(item->geometry().center()));
    }

    QPointer<qthost::ControlWidget> clock;
    QPointer<qthost::ControlWidget> compass;
};

TEST_F(CodeTest, ADoubleClickWritesOrFindsTheDefaultHandlerAndTypingIsUndoable)
{
    doubleClick(clock);
    EXPECT_EQ(form().code(), QStringLiteral("function Clock1_CambioZona() {\n    \n}\n"));
    EXPECT_EQ(codeEditor().textCursor().blockNumber(), 1);  // inside the function
    EXPECT_TRUE(window->isModified());
    QTest::keyClicks(&codeEditor(), QStringLiteral("Bussola1.ImpostaAnglo = 90;"));
    EXPECT_EQ(form().code(), QStringLiteral("function Clock1_CambioZona() {\n    Bussola1.ImpostaAnglo = 90;\n}\n"));

    // The compass has no events: its handler is the form's Form_Load, after the clock's.
    doubleClick(compass);
    EXPECT_TRUE(form().code().endsWith(QStringLiteral("}\n\nfunction Form_Load() {\n    \n}\n"))) << form().code().toStdString();
    // A second double-click finds the handler and writes nothing.
    const QString written = form().code();
    doubleClick(clock);
    EXPECT_EQ(form().code(), written);
    EXPECT_EQ(codeEditor().textCursor().blockNumber(), 1);

    // The events of the selected control are listed; the form's Load without a selection.
    form().select({clock});
    auto* events = window->findChild<QListWidget*>(QStringLiteral("codeEvents"));
    ASSERT_NE(events, nullptr);
    QStringList listed;
    for (int i = 0; i < events->count(); ++i) listed << events->item(i)->text();
    EXPECT_TRUE(listed.contains(QStringLiteral("CambioZona"))) << listed.join(u',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Click")));

    // Undo takes back the Form_Load, then all of the typing (one step), then the handler.
    trigger("actionUndo");
    EXPECT_EQ(form().code(), QStringLiteral("function Clock1_CambioZona() {\n    Bussola1.ImpostaAnglo = 90;\n}\n"));
    EXPECT_EQ(codeEditor().toPlainText(), form().code());
    trigger("actionUndo");
    EXPECT_EQ(form().code(), QStringLiteral("function Clock1_CambioZona() {\n    \n}\n"));
    trigger("actionUndo");
    EXPECT_EQ(form().code(), QString());
    EXPECT_FALSE(window->isModified());
    trigger("actionRedo");
    EXPECT_EQ(codeEditor().toPlainText(), QStringLiteral("function Clock1_CambioZona() {\n    \n}\n"));
}

TEST_F(CodeTest, TheCodeIsSavedAndOpenedAgainByteForByte)
{
    const QString code = QStringLiteral("// \u00b0 \"quoted\" \\ back\nfunction Form_Load() {\n\tBussola1.ImpostaAnglo = 45;\n}\n");
    codeEditor().setPlainText(code);
    EXPECT_EQ(form().code(), code);
    const QString path = dir.filePath(QStringLiteral("coded.json"));
    ASSERT_TRUE(window->saveAs(path));
    doc::FormDocument saved;
    std::string error;
    ASSERT_TRUE(doc::load(path.toStdString(), {}, saved, error)) << error;
    EXPECT_EQ(QString::fromStdString(saved.code), code);

    std::unique_ptr<qthost::DesignerWindow> again = newWindow();
    ASSERT_TRUE(again->openFile(path));
    EXPECT_EQ(again->form().code(), code);
    EXPECT_EQ(again->codePane().editor().toPlainText(), code);
    ASSERT_TRUE(again->saveAs(dir.filePath(QStringLiteral("again.json"))));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("again.json"))), bytesOf(path));
}

TEST_F(CodeTest, F5RunsTheCodeAZoneTurnsTheCompassAndAnErrorIsLoggedAndMarked)
{
    form().setCode(QStringLiteral("function Form_Load() {\n  Bussola1.ImpostaAnglo = 0;\n  Bussola1.DisegnaLancetta();\n}\n"
                                  "function Clock1_CambioZona() {\n"
                                  "  Bussola1.ImpostaAnglo = Clock1.FusoOrario * 15 + 90;\n"
                                  "  Bussola1.DisegnaLancetta();\n"
                                  "  missing();\n"
                                  "}\n"));
    trigger("actionRun");
    qthost::RunWindow* run = window->runWindow();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(run));
    qttest::settle();
    qthost::ControlWidget* runClock = run->form().control(QStringLiteral("Clock1"));
    qthost::ControlWidget* runCompass = run->form().control(QStringLiteral("Bussola1"));
    ASSERT_TRUE(runClock && runCompass);
    const QImage before = qthost::renderImage(*runCompass, 1);

    bool opened = false;
    QTimer::singleShot(30, [&] {
        QMenu* menu = qttest::openMenu();
        if (!menu) return;
        opened = true;
        for (int i = 0; i < 14; ++i) QTest::keyClick(menu, Qt::Key_Down);  // row 13, Roma
        QTest::keyClick(menu, Qt::Key_Return);
    });
    runClock->setFocus();
    QTest::keyClick(runClock, Qt::Key_Space);
    qttest::settle();
    ASSERT_TRUE(opened);
    EXPECT_NE(qthost::renderImage(*runCompass, 1), before);  // the needle moved to 105 degrees

    bool logged = false;
    for (const qthost::EventLog::Entry& entry : window->eventLog().entries())
        if (entry.event.startsWith(QStringLiteral("Form1:8: Clock1_CambioZona: ReferenceError"))) logged = true;
    EXPECT_TRUE(logged);
    EXPECT_EQ(codeEditor().errorLine(), 8);
    trigger("actionStop");
    qttest::settle();
}

}  // namespace
}  // namespace designer_test
