// The designer in the user's language: `ctlhost design` takes its translation from the
// locale (LANGUAGE first, then LC_ALL, LC_MESSAGES, LANG), shows its menus in Italian under
// an Italian locale and in English, the source, otherwise; the plural forms follow Qt's %n
// rules in both; the controls' own texts stay theirs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include "container/qt/designer/property_sheet.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

// The menu titles of `ctlhost design --screenshot` under env, read from the window's own
// report of its parts (geometry_report.h).
QStringList menuTitles(const QStringList& env, QString* error)
{
    // The report, the screenshot and the data directory of one run all lie here and go when the
    // function returns, so no run reads what an earlier one left.
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("parts.txt"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child starts from this process's environment, so the inherited locale has to go first: a
    // LANG left in place would decide the "no locale" row. The display variables go too, and no
    // row puts them back.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY",
                             "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("CTLHOST_DESIGN_GEOMETRY"), report);
    // Set after the removal, or the loop above would take the row's own settings out again. The
    // split is at the first equals sign: "LANGUAGE=en_GB:it" gives the name LANGUAGE and the value
    // en_GB:it.
    for (const QString& setting : env) environment.insert(setting.section(QLatin1Char('='), 0, 0),
                                                          setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CTLHOST), {QStringLiteral("design"), QStringLiteral(SAMPLE_FORM),
                                            QStringLiteral("--screenshot"),
                                            dir.filePath(QStringLiteral("shot.png"))});
    // A run that does not start, does not end within 60 seconds or ends with a code other than 0
    // gives an empty list. No row expects one, so the caller's comparison fails and prints what
    // the child wrote to its error output.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no report of the window's parts");
        return {};
    }
    QStringList titles;
    // The title is the second word of its line, so "menu Edit" followed by anything gives Edit;
    // the titles compared have to be single words.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("menu "))) titles << line.section(QLatin1Char(' '), 1, 1);
    return titles;
}

TEST(DesignerLanguage, TheMenusSpeakTheLanguageOfTheUsersLocale)
{
    // "File" is the same in both lists, so the other four titles tell the languages apart.
    const QStringList italian{QStringLiteral("File"), QStringLiteral("Modifica"), QStringLiteral("Visualizza"),
                              QStringLiteral("Formato"), QStringLiteral("Esegui")};
    const QStringList english{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                              QStringLiteral("Format"), QStringLiteral("Run")};
    struct Case {
        const char* what;
        QStringList env;
        QStringList titles;
    };
    // LANGUAGE can hold a list in order of preference: in "en_GB:it" English stands first and wins
    // over both the "it" behind it and the Italian LANG.
    const Case kCases[] = {
        {"LANGUAGE=it", {QStringLiteral("LANGUAGE=it")}, italian},
        {"LC_MESSAGES of Italy", {QStringLiteral("LC_MESSAGES=it_IT.UTF-8")}, italian},
        {"LANG of Switzerland's Italian", {QStringLiteral("LANG=it_CH.UTF-8")}, italian},
        {"LANGUAGE before LANG", {QStringLiteral("LANGUAGE=en_GB:it"), QStringLiteral("LANG=it_IT.UTF-8")}, english},
        {"no locale", {}, english},
        {"C", {QStringLiteral("LANGUAGE=C")}, english},
        {"a language without a translation", {QStringLiteral("LANGUAGE=fi")}, english},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.what);
        QString error;
        // The text after << is built only once the comparison has failed, so menuTitles has filled
        // error by then.
        EXPECT_EQ(menuTitles(row.env, &error), row.titles) << error.toStdString();
    }
}

// The shipped files in this process: the built .qm files of ctlhost.
class TranslatedDesignerTest : public DesignerTest {
protected:
    // Replaces the window DesignerTest made, which took its texts before the translator was there.
    // Call it before keeping any pointer or reference into the window.
    void useTranslation(const char* language)
    {
        ASSERT_TRUE(translator.load(QStringLiteral(CTLHOST_QM_DIR "/ctlhost_%1.qm").arg(QLatin1String(language))));
        QCoreApplication::installTranslator(&translator);
        window = newWindow();  // its texts are set as it is made
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, so that it does not get the language change that removing a
        // translator sends out. The application holds only a pointer to the translator, a member
        // of this fixture.
        window.reset();
        QCoreApplication::removeTranslator(&translator);
        DesignerTest::TearDown();
    }
    QTranslator translator;
};

TEST_F(TranslatedDesignerTest, PluralFormsAndTheControlsOwnTextsInItalian)
{
    useTranslation("it");
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions()) titles << menu->text();
    // An action's text keeps the ampersand of its access key, which the titles in the window's
    // report are without.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Modifica"), QStringLiteral("&Visualizza"),
                                   QStringLiteral("F&ormato"), QStringLiteral("&Esegui")}));
    EXPECT_EQ(window->action(QStringLiteral("alignLeft"))->text(), QStringLiteral("Allinea a &sinistra"));
    QString error;
    // An empty size asks for no size of the caller's: the control gets one of its own.
    auto* one = editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(8, 8, 0, 0), &error);
    auto* two = editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(240, 8, 0, 0), &error);
    ASSERT_TRUE(one && two) << error.toStdString();
    // The undo step is named in Italian; the control keeps its own name and texts.
    EXPECT_EQ(window->undoStack().text(window->undoStack().index() - 1), QStringLiteral("Colloca Clock2"));
    EXPECT_EQ(one->objectName(), QStringLiteral("Clock1"));
    // Two selected controls make %n 2, which takes the Italian plural, "controlli".
    form().select({one, two});
    auto* title = window->sheet().findChild<QLabel*>(QStringLiteral("sheetTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("2 controlli (Delvaro.Clock)"));
}

// The source has one form for every number, so without this file a count of 1 would read "1
// controls".
TEST_F(TranslatedDesignerTest, TheEnglishFileGivesTheSourceItsPluralForms)
{
    useTranslation("en");
    EXPECT_EQ(window->menuBar()->actions().value(1)->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(QCoreApplication::translate("qthost::PropertySheet", "%n controls", "", 1), QStringLiteral("1 control"));
    EXPECT_EQ(QCoreApplication::translate("qthost::PropertySheet", "%n controls", "", 3), QStringLiteral("3 controls"));
    // Only %n is filled in by translate; %1 and %2 have to come through untouched for the arg()
    // calls that follow in real use.
    EXPECT_EQ(QCoreApplication::translate("ctlhost", "%1 no longer exists; removed %n entries of it from %2", "", 1),
              QStringLiteral("%1 no longer exists; removed 1 entry of it from %2"));
}

}  // namespace
}  // namespace designer_test
