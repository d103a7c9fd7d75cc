// ctlhost design [FORM] [--save FILE] [--time HH:MM:SS] [--time-reference local|zones]
//                [--select NAME[,NAME...]] [--screenshot PNGFILE]
//
// The form designer (see docs/designer.md) on the form document FORM, or on a new empty
// form. Save (Ctrl+S) writes to --save FILE when given, else to FORM; a new form without
// --save asks for a file. Each save prints "saved PATH".
//
// --time stops the controls' clock at that time and --time-reference sets the form's time
// reference, which it saves with it (as for run and render). --screenshot shows
// the window, selects the --select controls, writes a picture of the window to PNGFILE and
// ends; it needs no display (Qt's offscreen platform draws it then).
// Every edit is journalled to a recovery file in the user's data folder
// ($XDG_DATA_HOME/ctlhost/recovery); after a crash, opening the same FORM offers to restore
// the edits. A clean close removes the journal. Recent files and the grid size are kept in
// $XDG_CONFIG_HOME/ctlhost/designer.ini.
// With CTLHOST_DESIGN_GEOMETRY=FILE in the environment the window keeps FILE up to date
// with the screen rectangles of its parts (see geometry_report.h), for tests that drive it
// from outside.

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/translation.h"
#include "apps/ctlhost/render_options.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/designer_window.h"
#include "container/qt/designer/geometry_report.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/render/render.h"
#include "container/qt/services/application.h"
#include "container/qt/services/time_services.h"

namespace ctlhost {
namespace {

int run(const Options& options, const QCommandLineParser& line);

const Command kDesign{
    QStringLiteral("design"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                     "the form designer: toolbox, properties, undo, run (F5), save (Ctrl+S)")),
    {{QStringLiteral("[FORM]"), QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                                                 "a form document; without it, a new empty form"))}},
    {{{QStringLiteral("save")}, QStringLiteral("FILE"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "where Ctrl+S saves the form (default FORM; a new form asks)"))},
     timeOption(),
     timeReferenceOption(),
     {{QStringLiteral("select")}, QStringLiteral("NAME[,NAME...]"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "select these controls when the window opens"))},
     {{QStringLiteral("screenshot")}, QStringLiteral("PNGFILE"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                       "write a picture of the window to PNGFILE and end (needs no display)"))}},
    &run};

struct DesignOptions {
    QString form;
    QString target;
    QStringList select;
    QString screenshot;
    std::shared_ptr<host::TimeSource> time;  // null: the system clock
};

// A picture of the window as it is shown, then the end of the program.
void takeScreenshot(qthost::DesignerWindow& window, const DesignOptions& options, int& status)
{
    QTimer::singleShot(300, &window, [&window, &options, &status] {
        QString error;
        if (!qthost::writePng(window.grab().toImage(), options.screenshot, &error)) {
            std::fprintf(stderr, "ctlhost design: %s\n", error.toLocal8Bit().constData());
            status = 1;
        } else {
            std::printf("screenshot %s\n", QFileInfo(options.screenshot).absoluteFilePath().toLocal8Bit().constData());
        }
        QApplication::exit(status);
    });
}

int run(const Options& options, const QCommandLineParser& line)
{
    DesignOptions design;
    const QStringList forms = line.positionalArguments();
    if (forms.size() > 1) return usageError(kDesign, translate("ctlhost", "more than one FORM ('%1')").arg(forms[1]));
    if (!forms.isEmpty()) design.form = forms[0];
    design.target = line.value(QStringLiteral("save"));
    design.screenshot = line.value(QStringLiteral("screenshot"));
    for (const QString& list : line.values(QStringLiteral("select")))
        design.select += list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (QString why; !readFixedTime(line, design.time, why)) return usageError(kDesign, why);
    std::optional<qthost::TimeReference> timeReference;
    if (QString why; !readTimeReference(line, timeReference, why)) return usageError(kDesign, why);
    if (!design.form.isEmpty())
        if (int status = requireFormFile(kDesign, design.form)) return status;
    if (!design.screenshot.isEmpty()) {
        qthost::useOffscreenPlatform();
    } else if (!qthost::haveDisplay()) {
        std::fprintf(stderr, "ctlhost design: %s\n",
                     qPrintable(translate("ctlhost", "no display (DISPLAY and WAYLAND_DISPLAY are not set); the "
                                                     "designer needs a window (--screenshot works without one)")));
        return 1;
    }

    int argc = 1;
    char name[] = "ctlhost";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    int status = 0;
    {
        std::vector<std::string> registries = registrySearchPath(options);
        rt::Loader loader(registries);
        qthost::DesignerWindow window(loader, registries);
        window.setTimeSource(design.time);
        QObject::connect(&window, &qthost::DesignerWindow::saved, [](const QString& path) {
            std::printf("saved %s\n", QFileInfo(path).absoluteFilePath().toLocal8Bit().constData());
            std::fflush(stdout);
        });
        // Errors go to the terminal as well as to the window.
        qthost::DesignerWindow::Prompts prompts;
        prompts.error = [&window](const QString& message) {
            std::fprintf(stderr, "ctlhost design: %s\n", message.toLocal8Bit().constData());
            if (window.isVisible() && qthost::haveDisplay())
                QMessageBox::warning(&window, translate("ctlhost", "Form designer"), message);
        };
        window.setPrompts(prompts);
        // Every edit is journalled beside the user's data; a picture of the window edits nothing.
        if (design.screenshot.isEmpty()) {
            window.setRecoveryFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                     QStringLiteral("/recovery"));
            // Recent files and the grid size ($XDG_CONFIG_HOME/ctlhost/designer.ini).
            window.setSettings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                           QStringLiteral("ctlhost"), QStringLiteral("designer")));
        }
        if (!design.form.isEmpty() && !window.openFile(design.form)) return 1;
        if (!design.target.isEmpty()) window.setFilePath(design.target);
        if (timeReference) window.form().widget().setTimeReference(*timeReference);
        for (const QString& selected : design.select)
            if (!window.form().item(selected)) {
                std::fprintf(stderr, "ctlhost design: %s\n",
                             qPrintable(translate("ctlhost", "the form has no control '%1' to select").arg(selected)));
                return 2;
            }
        window.form().selectNames(design.select);

        if (const char* report = std::getenv("CTLHOST_DESIGN_GEOMETRY"); report && *report) {
            auto* timer = new QTimer(&window);
            QString path = QString::fromLocal8Bit(report);
            QObject::connect(timer, &QTimer::timeout, &window, [&window, path] {
                QString error;
                if (!qthost::writeGeometryReport(window, path, &error))
                    std::fprintf(stderr, "ctlhost design: %s\n", error.toLocal8Bit().constData());
            });
            timer->start(200);
        }
        // The picture shows the window as it opens on a full HD screen, whatever size the
        // offscreen platform's screen has.
        if (!design.screenshot.isEmpty()) window.fitTo(QSize(1920, 1080));
        window.show();
        if (!design.screenshot.isEmpty()) takeScreenshot(window, design, status);
        status = app.exec();
    }
    return status;
}

}  // namespace
}  // namespace ctlhost
