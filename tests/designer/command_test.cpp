// `ctlhost design` as a user runs it: a picture of the designer without a display, with the
// controls named on the command line selected, and clear errors for what it cannot do.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// An exitCode of -1 means no result was obtained. None of the tests expects that value, so a run
// that hangs or never starts fails its check.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the ctlhost binary of the build to its end and collects its exit code and both output
// streams. dataFolder stands in for the user's data folder; the tests pass a path inside their own
// temporary directory.
Outcome ctlhost(const QStringList& args, const QString& dataFolder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder);  // not the user's registry
    // A child process inherits the environment of the test run. Without these two variables it
    // finds no X11 or Wayland display even on a desktop, and without QT_QPA_PLATFORM a platform
    // chosen for the tests does not carry over to it.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CTLHOST), args);
    // This is false after 60 seconds and also when the program could not be started. The QProcess
    // destructor then kills a child that is still running.
    if (!process.waitForFinished(60000)) return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(DesignCommand, AScreenshotNeedsNoDisplayAndShowsTheSelection)
{
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("designer.png"));
    Outcome run = ctlhost({QStringLiteral("design"), QStringLiteral(SAMPLE_FORM), QStringLiteral("--time"),
                       QStringLiteral("10:08:30"), QStringLiteral("--select"), QStringLiteral("Clock1"),
                       QStringLiteral("--screenshot"), shot},
                      dir.filePath(QStringLiteral("data")));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("screenshot ") + shot)) << run.out.toStdString();
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // Only lower bounds are checked, so the window's layout may change without breaking the test.
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 500);
}

TEST(DesignCommand, SaysWhatIsWrongWithItsArguments)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString shot = dir.filePath(QStringLiteral("designer.png"));
    // Exit code 2 goes with a wrong argument or form, 1 with a missing display. The last row
    // passes nothing after "design", so the display is all it can fail on.
    const struct {
        const char* what;
        QStringList args;
        int exitCode;
        const char* said;
    } kRows[] = {
        {"unknown option", {QStringLiteral("--frobnicate")}, 2, "unknown option '--frobnicate'"},
        {"missing form", {dir.filePath(QStringLiteral("none.json"))}, 2, "no form document"},
        {"bad time", {QStringLiteral("--time"), QStringLiteral("25:61:00")}, 2, "is not HH:MM:SS"},
        {"no such control",
         {QStringLiteral(SAMPLE_FORM), QStringLiteral("--select"), QStringLiteral("Gauge7"), QStringLiteral("--screenshot"), shot},
         2, "the form has no control 'Gauge7' to select"},
        {"no display", {}, 1, "no display"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        Outcome run = ctlhost(QStringList{QStringLiteral("design")} << row.args, data);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(row.said))) << run.err.toStdString();
    }
    // The 'Gauge7' row is the only one given this path: a selection that cannot be made must fail
    // before a picture is written.
    EXPECT_FALSE(QFile::exists(shot));
}

}  // namespace
