// ctlhost run [FORM] [--time HH:MM:SS] [--time-reference local|zones] [--png FILE]
//             [--svg FILE] [--pixel-ratio R] [--quit-after MS]
//
// Opens a form document, or without FORM the sample form (a clock with its zone caption and
// a compass that turns to a heading), in a real window in run mode. With no display it says
// so and renders the form instead, to the --png and --svg files asked for (with neither,
// to out/FORMNAME.png and .svg; the PNG at --pixel-ratio), and prints the paths.
// --time-reference decides which time the controls read as local (the form's own by
// default). --quit-after closes the window after MS milliseconds.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/translation.h"
#include "apps/ctlhost/render_options.h"
#include "container/qt/services/application.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/render/render_job.h"
#include "container/qt/widgets/sample_form.h"
#include "container/qt/services/time_services.h"

namespace ctlhost {
namespace {

int run(const Options& options, const QCommandLineParser& line);

const Command kRun{
    QStringLiteral("run"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "open a form (or the sample form) in a window, in run mode")),
    {{QStringLiteral("[FORM]"), QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                                                 "a form document; without it, the sample form"))}},
    {timeOption(),
     timeReferenceOption(),
     pngOption(QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "with no display, the PNG to write (with neither "
                                                            "--png nor --svg, out/FORMNAME.png and .svg)")),
               false),
     svgOption(QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "with no display, the SVG to write"))),
     pixelRatioOption(),
     {{QStringLiteral("quit-after")},
      QStringLiteral("MS"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "close the window after MS milliseconds"))}},
    &run};

QApplication* makeApplication()
{
    static int argc = 1;
    static char name[] = "ctlhost";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// No display: the form goes to the --png and --svg files asked for; with neither, to both
// out/NAME.png and out/NAME.svg.
int renderInstead(const Options& options, qthost::RenderJob job)
{
    std::fprintf(stderr, "ctlhost run: %s\n",
                 qPrintable(translate("ctlhost", "no display (DISPLAY and WAYLAND_DISPLAY are not set); rendering "
                                                 "the form to files instead")));
    if (job.png.isEmpty() && job.svg.isEmpty()) {
        QString base = job.target.isEmpty() ? QStringLiteral("sample-form") : QFileInfo(job.target).completeBaseName();
        job.png = QStringLiteral("out/%1.png").arg(base);
        job.svg = QStringLiteral("out/%1.svg").arg(base);
    }
    for (const QString& file : {job.png, job.svg})
        if (!file.isEmpty()) QDir().mkpath(QFileInfo(file).absolutePath());
    return renderOffscreen(options, job, "run");
}

int run(const Options& options, const QCommandLineParser& line)
{
    qthost::RenderJob job;
    QString why;
    if (!readRenderOptions(line, job, why)) return usageError(kRun, why);
    int quitAfter = -1;
    if (line.isSet(QStringLiteral("quit-after"))) {
        QString value = line.value(QStringLiteral("quit-after"));
        bool ok = false;
        quitAfter = value.toInt(&ok);
        if (!ok || quitAfter < 0)
            return usageError(kRun, translate("ctlhost",
                                              "--quit-after '%1' is not a number of milliseconds").arg(value));
    }
    const QStringList forms = line.positionalArguments();
    if (forms.size() > 1) return usageError(kRun, translate("ctlhost", "more than one FORM ('%1')").arg(forms[1]));
    if (!forms.isEmpty()) job.target = forms[0];
    if (!job.target.isEmpty())
        if (int status = requireFormFile(kRun, job.target)) return status;
    if (!qthost::haveDisplay()) return renderInstead(options, job);

    std::unique_ptr<QApplication> app(makeApplication());
    int status = 0;
    {
        rt::Loader loader(registrySearchPath(options));
        qthost::FormWidget form;
        form.setUserMode(true);
        form.setTimeSource(job.time);
        if (job.timeReference) form.setTimeReference(*job.timeReference);
        QString error;
        bool loaded = job.target.isEmpty() ? qthost::buildSampleForm(form, loader, true, &error)
                                           : form.loadFile(loader, job.target, &error, job.timeReference);
        if (!loaded) {
            std::fprintf(stderr, "ctlhost run: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        form.startCode(loader, job.target.isEmpty() ? QStringLiteral("sample") : job.target);
        form.show();
        if (quitAfter >= 0) QTimer::singleShot(quitAfter, app.get(), [] { QApplication::quit(); });
        status = app->exec();
        form.clear();
    }
    return status;
}

}  // namespace
}  // namespace ctlhost
