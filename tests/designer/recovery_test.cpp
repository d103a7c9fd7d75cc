// The recovery journal: every edit reaches it at the next pass of the event loop, what it
// holds is the form as a save would write it, a save, an undo back to the file and a clean
// close remove it, and a journal a crash left is offered when the same file opens again.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "container/qt/designer/code_editor.h"
#include "container/qt/designer/code_pane.h"
#include "container/qt/designer/recovery_journal.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class RecoveryTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        recovery = dir.filePath(QStringLiteral("recovery"));
        formPath = dir.filePath(QStringLiteral("form.json"));
        window->setRecoveryFolder(recovery);
        ASSERT_TRUE(window->saveAs(formPath));
        scriptRestore(*window);
    }
    void scriptRestore(qthost::DesignerWindow& target)
    {
        qthost::DesignerWindow::Prompts prompts;
        prompts.restore = [this](const QString& question) {
            restoreQuestions << question;
            return restoreAnswer;
        };
        target.setPrompts(std::move(prompts));
    }
    QString journalFile() const { return window->journal()->fileOf(formPath); }
    bool journalled() const { return QFileInfo(journalFile()).isFile(); }
    static void settle() { QCoreApplication::processEvents(); }

    QString recovery;
    QString formPath;
    QStringList restoreQuestions;
    bool restoreAnswer = true;
};

TEST_F(RecoveryTest, CodeTypedIsJournalledAndRestored)
{
    QTest::keyClicks(&window->codePane().editor(), QStringLiteral("function Form_Load() {}"));
    settle();
    ASSERT_TRUE(journalled());
    EXPECT_EQ(bytesOf(journalFile()), QByteArray::fromStdString(documentText()));
    EXPECT_TRUE(bytesOf(journalFile()).contains(R"("code": "function Form_Load() {}")"));

    // A crash now: the next window on the same file restores the code.
    std::unique_ptr<qthost::DesignerWindow> again = newWindow();
    again->setRecoveryFolder(recovery);
    scriptRestore(*again);
    ASSERT_TRUE(again->openFile(formPath));
    EXPECT_EQ(again->form().code(), QStringLiteral("function Form_Load() {}"));
    EXPECT_TRUE(again->isModified());
}

TEST_F(RecoveryTest, EveryEditIsJournalledAsTheSaveWouldWriteItAndGoesWhenTheFormIsBackToItsFile)
{
    EXPECT_FALSE(journalled());
    placeClock();
    EXPECT_FALSE(journalled());  // once for all the steps of one pass
    settle();
    ASSERT_TRUE(journalled());
    EXPECT_TRUE(journalFile().startsWith(recovery));
    EXPECT_EQ(bytesOf(journalFile()), QByteArray::fromStdString(documentText()));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(recovery).entryList(QDir::Files | QDir::Hidden).size(), 1);

    editor().moveSelection({8, 0});
    settle();
    EXPECT_EQ(bytesOf(journalFile()), QByteArray::fromStdString(documentText()));

    window->undoStack().undo();
    window->undoStack().undo();
    settle();
    EXPECT_FALSE(journalled()) << "the form is as its file again";

    window->undoStack().redo();
    settle();
    EXPECT_TRUE(journalled());
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(journalled()) << "saved: nothing to recover";
}

TEST_F(RecoveryTest, ACleanCloseRemovesTheJournalAndAWindowWithoutAFolderWritesNone)
{
    placeClock();
    settle();
    ASSERT_TRUE(journalled());
    answer = QMessageBox::Discard;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(journalled());

    std::unique_ptr<qthost::DesignerWindow> plain = newWindow();
    ASSERT_TRUE(plain->openFile(formPath));
    EXPECT_EQ(plain->journal(), nullptr);
    QString error;
    ASSERT_NE(plain->editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(), &error),
              nullptr);
    settle();
    EXPECT_FALSE(QDir(recovery).exists() && !QDir(recovery).isEmpty());
}

TEST_F(RecoveryTest, AJournalLeftBehindIsOfferedWhenTheFileOpensAgainAndRestoresTheEdits)
{
    placeClock();
    editor().moveSelection({24, 8});
    settle();
    const std::string edited = documentText();
    const QByteArray saved = bytesOf(formPath);
    // A crash: the window goes without closing, the journal stays.
    window->setRecoveryFolder(QString());
    window.reset();
    ASSERT_TRUE(QFileInfo(qthost::RecoveryJournal(recovery).fileOf(formPath)).isFile());

    struct Case {
        const char* what;
        bool answer;
    };
    for (const Case& row : {Case{"declined", false}, Case{"accepted", true}}) {
        SCOPED_TRACE(row.what);
        if (!row.answer) {  // the declined row has to leave a journal for the next one
            QFile::copy(qthost::RecoveryJournal(recovery).fileOf(formPath), dir.filePath(QStringLiteral("kept")));
        } else {
            QFile::copy(dir.filePath(QStringLiteral("kept")), qthost::RecoveryJournal(recovery).fileOf(formPath));
        }
        window = newWindow();
        window->setRecoveryFolder(recovery);
        scriptRestore(*window);
        restoreQuestions.clear();
        restoreAnswer = row.answer;
        ASSERT_TRUE(window->openFile(formPath));
        ASSERT_EQ(restoreQuestions.size(), 1);
        EXPECT_TRUE(restoreQuestions[0].contains(QLatin1String("form.json")));
        settle();
        if (row.answer) {
            EXPECT_EQ(documentText(), edited);
            EXPECT_TRUE(window->isModified());
            EXPECT_TRUE(journalled()) << "still journalled until it is saved";
            EXPECT_EQ(bytesOf(formPath), saved) << "the file changes only with a save";
            // Saved elsewhere (--save): the restored edits are journalled under that path.
            const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.json"));
            window->setFilePath(elsewhere);
            settle();
            EXPECT_FALSE(journalled());
            EXPECT_EQ(bytesOf(window->journal()->fileOf(elsewhere)), QByteArray::fromStdString(edited));
        } else {
            EXPECT_NE(documentText(), edited);
            EXPECT_FALSE(window->isModified());
            EXPECT_FALSE(journalled());
        }
        window->setRecoveryFolder(QString());
        window.reset();
    }
    window = newWindow();
    window->show();
}

}  // namespace
}  // namespace designer_test
